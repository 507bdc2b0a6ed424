// Stored settings: whatever the file holds, the values read are ints and the settings keep
// working.
#include "fuzz.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"
#include "platform/engine/time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Time time;
    engine::Log log(time);
    log.setStderr(false);
    engine::Settings settings(log);
    settings.read(fuzz::text(data, size), "settings.json");
    fuzz::require(log.countAt(engine::LogLevel::Error) <= size + 1, "one line per refusal");
    settings.setInt("CurrentPopitLevel", 3);  // no path: kept in memory
    fuzz::require(settings.getInt("CurrentPopitLevel") == 3, "a stored value reads back");
    return 0;
}
