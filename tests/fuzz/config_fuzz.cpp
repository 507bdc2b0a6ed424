// Deployment settings: an object or a refusal; an object merges over the shipped settings and
// is written out again (both recurse once a level).
#include "app/inputs.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json over;
    std::string why;
    if (!app::parseConfig(fuzz::text(data, size), over, why)) {
        fuzz::require(!why.empty(), "a refusal has its reason");
        return 0;
    }
    fuzz::require(over.is_object(), "settings are an object");
    nlohmann::json config = {{"packageName", "com.example.shipped"}, {"ads", {{"enabled", true}}}};
    config.merge_patch(over);
    std::string written = config.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    fuzz::require(!written.empty(), "the merged settings can be written");
    return 0;
}
