// The backends the game runs on, picked from the command line: the desktop window, or the
// deterministic headless backend drawing its frames offscreen. The only place that knows which
// backends a build has; later platforms and outside services are wired in here too.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli.h"
#include "platform/engine/engine.h"

namespace engine {
class Log;
}
namespace headless {
class HeadlessBackend;
}

namespace app {

struct Backends {
    std::unique_ptr<engine::Backend> backend;
    /// The same backend when it is the headless one (the autopilot drives it), else null.
    headless::HeadlessBackend* headless = nullptr;
    /// Sends the backends' own diagnostics (a missing picture, a clip that does not decode) to
    /// the game's log; call once the engine exists.
    std::function<void(engine::Log&)> attachLog = [](engine::Log&) {};
    /// In kiosk mode, the window's close requests, taken once each; null otherwise.
    std::function<bool()> leaveRequested;
};

/// What the backends need beyond the command line.
struct BackendSetup {
    /// The game's font, shipped with the assets; empty when the build has none there.
    std::string fontPath;
    /// The headless screen in pixels (a script may say).
    engine::Vec2 headlessScreen{1080, 1920};
};

/// The backends for these options; a null `backend` and the reason in `error` when none can run.
Backends makeBackends(const Options& options, const BackendSetup& setup, std::string& error);

/// Loads the web client's module, in the background or now; see installServices.
using StartNetwork = std::function<void(bool inBackground)>;

/// Installs the outside services the game reaches (analytics journal in `dataDir`, the house ad
/// network drawing on `engine` unless `noAds` or the setting `ads.enabled` is false, ...) from
/// the deployment settings, and has the engine poll them once a frame. Web requests wait until
/// the returned call has loaded the web client from `webModule` (app/web_module.h), which the
/// game makes once its first frame is on screen; without the module they fail as offline.
[[nodiscard]] StartNetwork installServices(const nlohmann::json& config, const std::string& dataDir,
                                           engine::Engine& engine, bool noAds,
                                           const std::string& webModule);

}  // namespace app
