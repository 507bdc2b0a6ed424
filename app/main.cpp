// Entry point: parses the command line, sets up the data folder, log and configuration, picks a
// backend and runs the game.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/backends.h"
#include "app/cli.h"
#include "app/inputs.h"
#include "app/kiosk.h"
#include "app/recorder.h"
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

// Beside the binary (a build tree), else in the installed folder `fromBin` relative to the
// binary's own (bin/ to share/tidepool/ as installed), so a moved prefix still works.
fs::path findInstalled(const std::string& what, const char* fromBin) {
    fs::path here = exeDir() / what;
    if (fs::exists(here)) return here;
    fs::path installed = exeDir() / fromBin / what;
    if (fs::exists(installed)) return installed.lexically_normal();
    return here;
}

fs::path findShared(const std::string& what) {
    return findInstalled(what, TIDEPOOL_DATA_FROM_BIN);
}

// The web client's module (lib/tidepool/ as installed); none in a build without network. A
// build tree always has it, so one missing from both places is named where an install keeps it.
std::string webModule() {
#ifdef TIDEPOOL_WEB_MODULE
    fs::path found = findInstalled(TIDEPOOL_WEB_MODULE, TIDEPOOL_LIB_FROM_BIN);
    if (fs::exists(found)) return found.string();
    return (exeDir() / TIDEPOOL_LIB_FROM_BIN / TIDEPOOL_WEB_MODULE).lexically_normal().string();
#else
    return {};
#endif
}

// The game's font ships with the assets; without it the painter looks for the system's.
std::string shippedFont(const fs::path& assets) {
    fs::path font = assets / "fonts" / "Comfortaa-Bold.ttf";
    std::error_code ec;
    return fs::is_regular_file(font, ec) ? font.string() : std::string();
}

// The volumes asked for on the command line are stored, as if set in the game.
void applyVolumes(const app::Options& opt, engine::Engine& engine) {
    if (opt.musicVolume >= 0) engine.setVolume(engine::AudioGroup::Music, opt.musicVolume);
    if (opt.effectsVolume >= 0) engine.setVolume(engine::AudioGroup::Effects, opt.effectsVolume);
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
    if (opt.version) {
        std::fputs(app::versionText().c_str(), stdout);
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

    if (!opt.record.empty()) {
        // Refused now rather than after a session that could not be kept.
        if (!std::ofstream(opt.record, std::ios::app))
            return refuse("cannot write the --record file " + opt.record);
    }

    engine::EngineConfig ec;
    ec.seed = opt.seedGiven      ? opt.seed
              : script.seedGiven ? script.seed
                                 : static_cast<uint64_t>(::time(nullptr));
    ec.assetsDir = findShared("assets").string();
    ec.traceAudio = opt.traceAudio;
    ec.stderrWarningsOnly = !opt.verbose;
    app::DataFolders data = app::chooseDataFolders(
        opt.dataDir.empty() ? defaultDataDir() : opt.dataDir, app::fallbackDataDir());
    ec.dataDir = data.write;
    ec.readOnlyDataDir = data.readOnly;

    app::BackendSetup setup;
    setup.fontPath = shippedFont(ec.assetsDir);
    if (script.screenGiven) setup.headlessScreen = script.screen;
    app::Backends backends = app::makeBackends(opt, setup, why);
    if (!backends.backend) return refuse(why);
    std::string first = !opt.scene.empty()      ? opt.scene
                        : !script.scene.empty() ? script.scene
                                                : std::string(screens::kFirstScreen);
    app::SessionRecorder* recorder = nullptr;
    if (!opt.record.empty()) {
        auto r = std::make_unique<app::SessionRecorder>(std::move(backends.backend), opt.record,
                                                        app::SessionStart{ec.seed, first});
        recorder = r.get();
        backends.backend = std::move(r);
    }

    engine::Engine engine(*backends.backend, ec);
    if (!opt.logFile.empty() && !engine.log().openFile(opt.logFile)) {
        return refuse("cannot write the log file " + opt.logFile);
    }
    for (const std::string& line : deployment.warnings) engine.log().warning(line);
    if (!data.warning.empty()) engine.log().warning(data.warning);
    backends.attachLog(engine.log());
    app::StartNetwork startNetwork =
        app::installServices(config, ec.dataDir, engine, opt.noAds, webModule());
    applyVolumes(opt, engine);
    if (backends.leaveRequested) app::installLeaveGate(engine, backends.leaveRequested);
    screens::registerAll(engine);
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
            if (f == 0) startNetwork(false);
            pilot.afterFrame();
            if (pilot.quit()) break;
        }
        return 0;
    }
    // The network's libraries load beside the frames once the first one is on screen.
    for (bool first = true; !engine.quitting(); first = false) {
        engine.step();
        if (first) startNetwork(true);
    }
    if (recorder && !recorder->finish()) {
        engine.log().error("cannot write the --record file " + opt.record);
        return 1;
    }
    return 0;
}
