// The shared test fixture: the headless game with every screen registered, a temporary data
// folder and a fixed seed, driven the way a child and a tester drive it, and read back through
// its log, the sounds it played and the frames it drew.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/headless/headless.h"
#include "testkit/files.h"
#include "testkit/monkey.h"

namespace testkit {

/// Which frames the game draws. Headless frames cost nothing until drawn, so most tests draw none;
/// drawing goes through the software painter (platform/painter), the code a player's screen runs.
enum class Frames {
    /// Nothing is drawn and a capture fails with its error line, as when the screen cannot be
    /// read back.
    None,
    /// Only the frames a capture asks for (a saved picture, a screenshot).
    Captured,
    /// Every frame, so that the sanitizers watch the drawing code on whatever the test shows:
    /// rotated, scaled and flipped sprites, strokes, text, particles.
    Every,
};

struct GameOptions {
    uint64_t seed = 12345;
    bool registerScreens = true;
    bool traceAudio = true;
    /// When the renderer cannot be made, nothing is drawn and `Game::drawingError()` says why.
    Frames frames = Frames::None;
    /// Keeps the data folder of an earlier game (a restart).
    std::string dataDir;

    static GameOptions seeded(uint64_t seed) {
        GameOptions o;
        o.seed = seed;
        return o;
    }
    static GameOptions drawn(Frames frames) {
        GameOptions o;
        o.frames = frames;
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
    /// Runs frames until the game time is `time` (nothing when it has passed already).
    void advanceTo(double time);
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

    // The log.
    const std::vector<engine::LogLine>& log() { return engine_->log().lines(); }
    std::vector<std::string> logTexts(engine::LogLevel level);
    size_t errorCount() { return engine_->log().countAt(engine::LogLevel::Error); }
    bool logged(const std::string& text) { return logCount(text) > 0; }
    /// Lines that are exactly `text`.
    size_t logCount(const std::string& text);
    /// Lines that start with `prefix`, and their texts in order.
    size_t logCountPrefix(const std::string& prefix) { return logStartingWith(prefix).size(); }
    std::vector<std::string> logStartingWith(const std::string& prefix);
    /// The game time of the first line that is exactly `text`; -1 when there is none.
    double logTime(const std::string& text);

    // Sounds, as the headless recorder heard them.
    /// The analytics events sent so far as "event/parameter=value", screen views left out.
    std::vector<std::string> analyticsEvents();
    std::vector<std::string> soundsPlayed() { return backend_.recorder().clipNames(); }
    /// How many of the clips played so far have a name starting with `prefix`, so that one of
    /// a random pool counts ("common/sparkle" for any sparkle).
    int soundsPlayedStartingWith(const std::string& prefix);
    /// How many live objects (not queued for destruction) have this name.
    int objectsNamed(const std::string& name);
    /// How often the clip was played.
    size_t soundCount(const std::string& clip);
    /// How many clips whose name starts with `prefix` were played.
    size_t played(const std::string& prefix);
    /// The last time the clip was played; nullptr when it never was.
    const headless::PlayedSound* lastPlayed(const std::string& clip);

    // Frames (see `GameOptions::frames`).
    /// Whether frames can be drawn; when not, `drawingError()` says why.
    bool drawing() { return backend_.renderer() != nullptr; }
    const std::string& drawingError() const { return drawingError_; }
    /// The screen as it stands now, drawn into memory; empty when nothing can be drawn.
    Image shot();

private:
    void setPointer(bool pressed, engine::Vec2 screenBottomLeft);
    engine::Vec2 toScreen(engine::Vec2 world);
    void attachRenderer(Frames frames);

    headless::HeadlessBackend backend_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<TempDir> ownDataDir_;
    std::string dataDir_;
    std::string drawingError_;
};

/// This process's resident memory in megabytes (for benchmarks' figures).
double residentMegabytes();

/// A hash of the live hierarchy (names, transforms, sprites, colours, activity): two runs that
/// did the same thing give the same hash.
uint64_t hierarchyHash(engine::World& world);

}  // namespace testkit
