// Scripts: refused with a line number, or events in time order with finite numbers.
#include <cmath>

#include "app/script.h"
#include "fuzz.h"

// Parses the input as a script and checks whichever outcome it gets. A refusal ends the run early,
// once its error and empty event list are checked; otherwise each event is checked in turn against
// the time before it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::Script script = app::parseScript(fuzz::text(data, size));
    if (!script.error.empty()) {
        fuzz::require(script.events.empty(), "a refused script has no events");
        fuzz::require(script.error.rfind("line ", 0) == 0, "a refusal names its line");
        return 0;
    }
    // Starting from 0 also rules out negative times, while equal times may follow each other.
    double last = 0;
    for (const app::ScriptEvent& e : script.events) {
        fuzz::require(std::isfinite(e.time) && e.time >= last, "times are finite and in order");
        fuzz::require(std::isfinite(e.point.x) && std::isfinite(e.point.y), "points are finite");
        fuzz::require(std::isfinite(e.seconds) && e.seconds >= 0, "hold times are finite");
        fuzz::require(e.file.find('/') == std::string::npos, "file names stay in their folder");
        last = e.time;
    }
    return 0;
}
