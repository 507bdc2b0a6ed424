// A parent's "it froze when she tapped there": a windowed session recorded with --record replays
// without a window to the very same frames. The window is SDL's dummy driver, its input pushed as
// SDL events; the replay is the script the recorder wrote, parsed and driven by the autopilot as
// `--headless --script` drives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/recorder.h"
#include "app/script.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/services.h"
#include "screens/screens.h"
#include "testkit/files.h"

namespace {

constexpr uint64_t kSeed = 4242;

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

engine::EngineConfig config(const std::string& dataDir, uint64_t seed) {
    engine::EngineConfig c;
    c.seed = seed;
    c.assetsDir = TIDEPOOL_TEST_ASSETS;
    c.dataDir = dataDir;
    c.logToStderr = std::getenv("TIDEPOOL_TEST_LOG") != nullptr;
    return c;
}

/// Runs the game on `backend` from `scene` until it quits, calling `beforeFrame` with the number
/// of the coming frame; returns the dump of the last frame.
nlohmann::json play(engine::Backend& backend, const engine::EngineConfig& cfg,
                    const std::string& scene, const std::function<void(long)>& beforeFrame,
                    const std::function<void(engine::Engine&)>& afterFrame = {}) {
    services::install({});
    nlohmann::json dump;
    {
        engine::Engine engine(backend, cfg);
        screens::registerAll(engine);
        engine.loadScreenNow(scene);
        for (long f = 1; !engine.quitting() && f < 5000; ++f) {
            beforeFrame(f);
            engine.step();
            if (afterFrame) afterFrame(engine);
        }
        dump = engine::dumpHierarchy(engine);
    }
    services::install({});
    return dump;
}

TEST(Record, AWindowedSessionReplaysHeadlessToTheSameLastFrame) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    testkit::TempDir dir("tidepool-record");
    const std::string scriptPath = dir.file("session.txt");

    // The child's session on the menu: a drag that scrolls it, a tap, the back key held for a
    // while (back to the title) and some taps there, then the window is closed.
    std::string error;
    sdl::WindowOptions options;
    options.mute = true;
    options.targetFps = 0;
    auto window = sdl::SdlBackend::create(options, error);
    ASSERT_NE(window, nullptr) << error;
    app::SessionRecorder recorder(std::move(window), scriptPath, {kSeed, "LevelScreen"});
    std::map<long, std::vector<SDL_Event>> plan;
    plan[20] = {mouse(SDL_MOUSEBUTTONDOWN, 270, 700)};
    for (int i = 1; i <= 15; ++i) plan[20 + i] = {mouse(SDL_MOUSEMOTION, 270 + i, 700 - 20 * i)};
    plan[36] = {mouse(SDL_MOUSEBUTTONUP, 285, 400)};
    plan[90] = {mouse(SDL_MOUSEBUTTONDOWN, 140, 520), mouse(SDL_MOUSEBUTTONUP, 140, 520)};
    plan[150] = {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)};
    plan[162] = {key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)};
    plan[240] = {mouse(SDL_MOUSEBUTTONDOWN, 270, 600)};
    plan[241] = {mouse(SDL_MOUSEBUTTONUP, 270, 600)};
    plan[300] = {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)};
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    plan[400] = {quit};
    std::vector<std::string> screensSeen;
    nlohmann::json windowed = play(
        recorder, config(dir.file("window-data"), kSeed), "LevelScreen",
        [&](long f) {
            for (SDL_Event& e : plan[f]) SDL_PushEvent(&e);
        },
        [&](engine::Engine& e) {
            if (screensSeen.empty() || screensSeen.back() != e.activeScreen())
                screensSeen.push_back(e.activeScreen());
        });
    ASSERT_TRUE(recorder.finish());
    // The session did go somewhere: the back key took the menu to the title.
    EXPECT_GE(screensSeen.size(), 2u) << recorder.text();

    app::Script script = app::loadScript(scriptPath);
    ASSERT_EQ(script.error, "") << recorder.text();
    EXPECT_EQ(script.seed, kSeed);
    EXPECT_EQ(script.screen, engine::Vec2(540, 960));
    EXPECT_EQ(script.scene, "LevelScreen");

    headless::HeadlessBackend headless(script.screen);
    const std::string shots = dir.file("shots");
    std::filesystem::create_directories(shots);
    services::install({});
    {
        engine::Engine engine(headless, config(dir.file("replay-data"), script.seed));
        screens::registerAll(engine);
        engine.loadScreenNow(script.scene);
        app::Autopilot autopilot(engine, headless, script, shots);
        while (!engine.quitting() && !autopilot.quit()) {
            autopilot.beforeFrame();
            engine.step();
            autopilot.afterFrame();
        }
    }
    services::install({});
    std::ifstream in(shots + "/" + app::SessionRecorder::kLastDump);
    nlohmann::json replayed = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(replayed.is_discarded()) << "no dump at the end of the replay";
    EXPECT_EQ(replayed.dump(1), windowed.dump(1));
}

}  // namespace
