// The module's entry point; everything else in the module is hidden (-fvisibility=hidden), so
// loading it binds one symbol and its libraries' own.
#include "platform/net/web_module.h"

#include <type_traits>

#include "platform/net/curl_web_client.h"

extern "C" __attribute__((visibility("default"))) services::WebClient* tidepool_make_web_client(
    int version) {
    if (version != net::kWebModuleVersion) return nullptr;
    return new net::CurlWebClient();
}

static_assert(std::is_same_v<decltype(&tidepool_make_web_client), net::MakeWebClient>,
              "the entry point has the type the app looks it up with");
