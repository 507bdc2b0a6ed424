// The web client as a module that the app loads at run time (tidepool-net.so), so that libcurl
// and the TLS, name and directory libraries behind it are neither linked into the game nor
// loaded before its first frame. Its one entry point is a C symbol, looked up by name.
#pragma once

#include "platform/services/web.h"

namespace net {

/// Changes whenever the services' web types change shape, so that a module left over from
/// another build refuses to make a client instead of making a wrong one.
inline constexpr int kWebModuleVersion = 1;
inline constexpr const char* kWebModuleEntry = "tidepool_make_web_client";
/// The entry point's type: a new libcurl web client (the caller owns it) when `version` is the
/// module's own kWebModuleVersion, else null.
using MakeWebClient = services::WebClient* (*)(int version);

}  // namespace net
