// Loads the game's web client from its module (platform/net/web_module.h) at run time. The game
// links no libcurl: about a third of the libraries it would map, and most of the dynamic
// loader's start-up work, belong to it, and no request has to go out before the first frame.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/services/deferred_web.h"

namespace app {

/// The web client of the module at `path`, or null with the reason in `error` (missing, not a
/// module, no entry point, another version). The module stays loaded for the rest of the
/// process, since the client's code lives in it.
std::unique_ptr<services::WebClient> loadWebModule(const std::string& path, std::string& error);

/// Loads the module at `path` and attaches its client to `web`; without one, `web` is offline
/// from then on and `engine`'s log says why in one warning line. `inBackground` loads on a
/// thread of its own, so the frames go on meanwhile, and attaches on the engine's first poll
/// after it is done; else it loads and attaches now (the headless game stays deterministic).
/// A load still running when `engine` is destroyed is waited for then.
void startWebModule(const std::string& path, services::DeferredWebClient& web,
                    engine::Engine& engine, bool inBackground);

}  // namespace app
