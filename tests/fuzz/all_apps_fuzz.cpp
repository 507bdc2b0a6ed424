// The all-apps catalogue as the server sends it.
#include "fuzz.h"
#include "promo/catalogue.h"

// Reads the input as a catalogue, then runs each listed app's colour and icon text through their
// helpers, even after a failed read. The colour only has to parse without crashing; the address
// must keep its server prefix.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    promo::AllAppList list;
    std::string error;
    bool ok = promo::readAllAppList(fuzz::text(data, size), list, error);
    fuzz::require(ok == error.empty(), "a failure has its reason, a success none");
    for (const promo::AllAppsKrandle& app : list.AllAppsKrandle) {
        engine::Color colour;
        promo::parseHtmlColor(app.ColorCode, colour);
        std::string address = promo::serverAddress("http://127.0.0.1/", app.Icon);
        fuzz::require(address.rfind("http://127.0.0.1/", 0) == 0, "an icon stays on its server");
    }
    return 0;
}
