// Entry point: parses the command line, sets up the data folder, log and configuration, picks a
// backend and runs the game.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/backends.h"
#include "app/cli.h"
#include "app/inputs.h"
#include "app/script.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

namespace fs = std::filesystem;

namespace {

int refuse(const std::string& why) {
    std::fprintf(stderr, "tidepool: %s\n", why.c_str());
    return 2;
}

fs::path exeDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : p.parent_path();
}

// The folder beside the binary (a build tree), else the install prefix's share folder.
fs::path findShared(const std::string& what) {
    fs::path here = exeDir() / what;
    if (fs::exists(here)) return here;
    fs::path installed = exeDir().parent_path() / "share" / "tidepool" / what;
    if (fs::exists(installed)) return installed;
    return here;
}

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tidepool";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/tidepool";
    return {};  // no home: the private fallback folder
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::parseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return refuse(parsed.error);
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }

    app::Script script;
    if (!opt.script.empty()) {
        script = app::loadScript(opt.script);
        if (!script.error.empty()) return refuse("script " + opt.script + ": " + script.error);
    }
    if (!opt.shots.empty()) {
        std::error_code ec;
        fs::create_directories(opt.shots, ec);
        if (ec || !app::writableFolder(opt.shots))
            return refuse("cannot write to --shots folder " + opt.shots);
        // Shots and dumps are written atomically too; a killed run may have left a part.
        engine::removeStaleTemporaries(opt.shots);
    }

    app::Config deployment = app::readConfig(findShared("config/tidepool.json"), opt.configFile);
    if (!deployment.error.empty()) return refuse(deployment.error);
    const nlohmann::json& config = deployment.settings;
    std::string why;

    engine::EngineConfig ec;
    ec.seed = opt.seedGiven ? opt.seed : static_cast<uint64_t>(::time(nullptr));
    ec.assetsDir = findShared("assets").string();
    ec.traceAudio = opt.traceAudio;
    app::DataFolders data = app::chooseDataFolders(
        opt.dataDir.empty() ? defaultDataDir() : opt.dataDir, app::fallbackDataDir());
    ec.dataDir = data.write;
    ec.readOnlyDataDir = data.readOnly;

    app::Backends backends = app::makeBackends(opt, why);
    if (!backends.backend) return refuse(why);

    engine::Engine engine(*backends.backend, ec);
    if (!opt.logFile.empty() && !engine.log().openFile(opt.logFile)) {
        return refuse("cannot write the log file " + opt.logFile);
    }
    for (const std::string& line : deployment.warnings) engine.log().warning(line);
    if (!data.warning.empty()) engine.log().warning(data.warning);
    backends.attachLog(engine.log());
    app::installServices(config, ec.dataDir, engine, opt.noAds);
    screens::registerAll(engine);
    std::string first = opt.scene.empty() ? std::string(screens::kFirstScreen) : opt.scene;
    if (!engine.hasScreen(first)) return refuse("no screen named " + first);
    engine.loadScreenNow(first);

    if (backends.headless) {
        app::Autopilot pilot(engine, *backends.headless, std::move(script),
                             opt.shots.empty() ? "." : opt.shots);
        long frames = opt.frames;
        if (frames < 0 && opt.script.empty()) frames = 600;
        for (long f = 0; !engine.quitting(); ++f) {
            if (frames >= 0 && f >= frames) break;
            if (frames < 0 && pilot.done()) break;
            pilot.beforeFrame();
            engine.step();
            pilot.afterFrame();
            if (pilot.quit()) break;
        }
        return 0;
    }
    while (!engine.quitting()) engine.step();
    return 0;
}
