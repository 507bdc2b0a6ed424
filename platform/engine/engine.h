// The engine: owns the world and every subsystem and runs one frame in a fixed order:
//   1 input, 2 contact pass, 3 UI then collider pointer events, 4 start and update,
//   5 named calls, routines and pollers, 6 tweens, 7 animators and particles, 8 render,
//   9 end-of-frame routines and captures, 10 queued destructions and a requested screen load.
// Game code reaches everything through its component's `engine()`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/audio.h"
#include "platform/engine/files.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace engine {

class TweenSystem;
class Physics2D;
class UISystem;
class AnimationSystem;
class ParticleSystems;

/// What the engine needs of a platform: frames, input, drawing, sound and media decoding.
class Backend {
public:
    virtual ~Backend() = default;
    /// Waits for the next frame and reads input; returns the frame's time step in seconds.
    virtual double beginFrame(RawInput& input) = 0;
    /// Screen size in pixels.
    virtual Vec2 screenSize() const = 0;
    /// Whether this frame is drawn (the headless backend draws only when a capture is asked).
    virtual bool wantsFrame() const { return true; }
    virtual void present(const DrawList& /*frame*/) {}
    /// Writes the last presented frame as a PNG; false when it could not.
    virtual bool capture(const std::string& /*path*/) { return false; }
    /// True once the user closed the window.
    virtual bool quitRequested() const { return false; }
    /// Frames per second the backend paces to (the headless backend's frames are fixed).
    virtual void setTargetFrameRate(int /*fps*/) {}
    virtual AudioDevice& audio() = 0;
    virtual MediaProbe& media() = 0;
    /// Where assets are read from; the local file system unless the platform has its own.
    virtual FileSource& files();
};

struct EngineConfig {
    uint64_t seed = 1;
    std::string assetsDir = "assets";
    /// Folder for stored settings and files the game writes; empty keeps settings in memory.
    /// Temporary files that killed writers left there are removed at start.
    std::string dataDir;
    /// The user's data folder when it cannot be written and `dataDir` is a fallback: the stored
    /// settings are read from here, the writes go to `dataDir`.
    std::string readOnlyDataDir;
    bool traceAudio = false;
    bool logToStderr = true;
    /// Only warnings and errors on standard error (the game's quiet terminal).
    bool stderrWarningsOnly = false;
    /// Keeps the log lines in memory from the first, those of the start included (tests).
    bool recordLog = false;
};

/// A screen builder makes the screen's objects; awake runs for them after it returns.
using ScreenBuilder = std::function<void(World&)>;

class Engine {
public:
    Engine(Backend& backend, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Backend& backend() { return backend_; }
    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Settings& settings() { return settings_; }
    Scheduler& scheduler() { return scheduler_; }
    Routines& routines() { return routines_; }
    Assets& assets() { return assets_; }
    AudioDevice& audio() { return backend_.audio(); }
    /// The player's music and effects volumes, read from the stored settings at start.
    const AudioMix& audioMix() const { return audioMix_; }
    /// Sets and stores a group's volume (0 to 100) and applies it to what plays now.
    void setVolume(AudioGroup group, int percent);
    TweenSystem& tweens() { return *tweens_; }
    Physics2D& physics() { return *physics_; }
    UISystem& ui() { return *ui_; }
    AnimationSystem& animation() { return *animation_; }
    ParticleSystems& particles() { return *particles_; }

    // Screens.
    void registerScreen(const std::string& name, ScreenBuilder builder);
    bool hasScreen(const std::string& name) const { return screens_.count(name) != 0; }
    std::vector<std::string> screenNames() const;
    /// Loads the screen at the end of this frame. An unknown name writes one error line and
    /// nothing happens.
    void loadScreen(const std::string& name);
    /// Loads now, outside a frame (start-up and tests).
    void loadScreenNow(const std::string& name);
    const std::string& activeScreen() const { return activeScreen_; }

    /// Runs one frame with the backend's time step and input.
    void step();

    /// The screen the game is laid out in, in pixels: the backend's screen less the strip kept
    /// at its bottom (`setBottomInset`). The camera, the canvases and the input's pointer
    /// position and screen size all use it; only a canvas that `coversBottomInset` reaches
    /// into the strip, and the world drawn goes on below the camera's view behind it.
    Vec2 screenSize() const;
    /// Keeps a strip this many pixels tall at the bottom of the screen out of the game's layout
    /// (the ad overlay's banner stands there). Drawing and layout follow at once, the input
    /// from the next frame on; 0 gives the whole screen back to the game.
    void setBottomInset(float pixels) { bottomInset_ = pixels > 0 ? pixels : 0; }
    float bottomInset() const;
    /// Where the main camera shows a world point on the backend's screen (pixels, origin bottom
    /// left, the strip included): what a pointer must press to touch it. The screen's centre
    /// when there is no camera.
    Vec2 worldToScreen(Vec2 world);

    /// Called every frame in step 5, after routines (web requests poll here).
    void addPoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }
    /// Writes a PNG of this frame at its end; the result goes to the log on failure.
    void requestCapture(const std::string& path);
    /// The last frame's draw list (empty until a frame was drawn).
    const DrawList& lastFrame() const { return frame_; }
    /// Builds the current draw list now, for captures outside the frame and tests.
    const DrawList& buildFrame();

    /// The app's target frame rate (default 60).
    void setTargetFrameRate(int fps) {
        targetFrameRate_ = fps;
        backend_.setTargetFrameRate(fps);
    }
    int targetFrameRate() const { return targetFrameRate_; }

    void quit() { quit_ = true; }
    bool quitting() const { return quit_ || backend_.quitRequested(); }

private:
    void doLoad(const std::string& name);

    Backend& backend_;
    EngineConfig config_;
    Time time_;
    Log log_;
    Random random_;
    Settings settings_;
    Input input_;
    Scheduler scheduler_;
    Routines routines_;
    Assets assets_;
    AudioMix audioMix_;
    std::unique_ptr<World> world_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<ParticleSystems> particles_;
    RenderModel renderModel_;
    DrawList frame_;
    std::map<std::string, ScreenBuilder> screens_;
    std::string activeScreen_;
    std::string pendingScreen_;
    std::vector<std::function<void()>> pollers_;
    std::vector<std::string> captures_;
    int targetFrameRate_ = 60;
    float bottomInset_ = 0;
    bool quit_ = false;
};

}  // namespace engine
