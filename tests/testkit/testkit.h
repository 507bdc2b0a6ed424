// The shared test fixture: the headless game with every screen registered, a temporary data
// folder and a fixed seed, driven the way a child and a tester drive it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/headless/headless.h"

namespace testkit {

struct GameOptions {
    uint64_t seed = 12345;
    bool registerScreens = true;
    bool traceAudio = true;
    /// Keeps the data folder of an earlier game (a restart).
    std::string dataDir;

    static GameOptions seeded(uint64_t seed) {
        GameOptions o;
        o.seed = seed;
        return o;
    }
    /// No screens registered: for engine tests that build their own objects.
    static GameOptions bare(std::string dataDir = {}) {
        GameOptions o;
        o.registerScreens = false;
        o.dataDir = std::move(dataDir);
        return o;
    }
};

class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    headless::HeadlessBackend& backend() { return backend_; }
    const std::string& dataDir() const { return dataDir_; }

    // Screens and time.
    /// Loads the screen and runs the frame in which its objects start; `now()` is then the
    /// screen's start time.
    void loadScreen(const std::string& name);
    void frame();
    void frames(int n);
    /// Runs frames until `seconds` more of game time have passed.
    void advance(double seconds);
    double now() { return engine_->time().time(); }

    // Pointer, in world units of the main camera or in reference screen pixels (origin top
    // left, as on a screenshot). Each call runs the frames it needs.
    void tap(engine::Vec2 world);
    void press(engine::Vec2 world);
    void moveTo(engine::Vec2 world);
    void release();
    void tapScreen(engine::Vec2 pixelsTopLeft);
    void pressScreen(engine::Vec2 pixelsTopLeft);
    void moveToScreen(engine::Vec2 pixelsTopLeft);
    /// Taps a point in canvas pixels (a widget's `rect()`), wherever the canvases stand on the
    /// screen: they are not the reference pixels once a strip is kept at the bottom.
    void tapCanvas(engine::Vec2 canvasPoint);
    /// Holds the back key for one frame.
    void back();
    engine::Vec2 worldToScreen(engine::Vec2 world);

    // Looking.
    engine::GameObject* find(const std::string& nameOrPath) { return world().find(nameOrPath); }
    template <class T>
    T* findComponent() {
        return world().findObjectOfType<T>();
    }
    const std::vector<engine::LogLine>& log() { return engine_->log().lines(); }
    std::vector<std::string> logTexts(engine::LogLevel level);
    size_t errorCount() { return engine_->log().countAt(engine::LogLevel::Error); }
    bool logged(const std::string& text);
    /// The analytics events sent so far as "event/parameter=value", screen views left out.
    std::vector<std::string> analyticsEvents();
    std::vector<std::string> soundsPlayed() { return backend_.recorder().clipNames(); }
    /// How many of the clips played so far have a name starting with `prefix`, so that one of
    /// a random pool counts ("common/sparkle" for any sparkle).
    int soundsPlayedStartingWith(const std::string& prefix);
    /// How many live objects (not queued for destruction) have this name.
    int objectsNamed(const std::string& name);

private:
    void setPointer(bool pressed, engine::Vec2 screenBottomLeft);
    engine::Vec2 toScreen(engine::Vec2 world);

    headless::HeadlessBackend backend_;
    std::unique_ptr<engine::Engine> engine_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
};

struct MonkeyReport {
    size_t errors = 0;
    size_t maxObjects = 0;
    size_t finalObjects = 0;
    int taps = 0, drags = 0, backs = 0;
    std::vector<std::string> errorLines;
};

/// Random taps, drags and back presses for `seconds` of game time on whatever screen is up.
/// `allowBack` false keeps the monkey on the screen.
MonkeyReport runMonkey(Game& game, double seconds, uint64_t seed, bool allowBack = true);

/// This process's resident memory in megabytes (for benchmarks' figures).
double residentMegabytes();

/// A hash of the live hierarchy (names, transforms, sprites, colours, activity): two runs that
/// did the same thing give the same hash.
uint64_t hierarchyHash(engine::World& world);

}  // namespace testkit
