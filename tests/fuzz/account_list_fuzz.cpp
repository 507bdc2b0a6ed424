// An account list as the server sends it, read for the account and app of the corpus.
#include "fuzz.h"
#include "promo/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<promo::ListedBundle> listed;
    std::string error;
    bool whole = promo::readAccountList(fuzz::text(data, size), "MoreAppsOstravelquenby",
                                        "com.tidepool.kids", listed, error);
    fuzz::require(whole == error.empty(), "a stop has its reason, a whole read none");
    for (const promo::ListedBundle& b : listed)
        fuzz::require(b.key == "com.tidepool.kids", "names come from the app's own list");
    return 0;
}
