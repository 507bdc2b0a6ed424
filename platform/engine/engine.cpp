/*
 * Owns the subsystems, runs the frame loop and switches screens. Each step() reads input, advances
 * time, runs contacts, pointer events, updates and animation, then draws if needed and clears away
 * destroyed objects. A screen change or capture asked for during the frame is only noted and
 * carried out near its end, when the frame's updates are over. A strip at the bottom of the
 * display can be kept free of the game: input and screen sizes are given to the game without it,
 * and buildFrame() and worldToScreen() add it back.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/animator.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"

namespace engine {

FileSource& Backend::files() {
    // One instance, built on the first call and shared by all backends that use this
    // implementation.
    static LocalFiles local;
    return local;
}

Engine::Engine(Backend& backend, EngineConfig config)
    : backend_(backend),
      config_(std::move(config)),
      log_(time_),
      random_(config_.seed),
      settings_(log_),
      scheduler_(time_),
      routines_(time_),
      assets_(log_, backend.media(), config_.assetsDir) {
    log_.setStderr(config_.logToStderr);
    log_.setStderrWarningsOnly(config_.stderrWarningsOnly);
    log_.setRecording(config_.recordLog);
    world_ = std::make_unique<World>(*this);
    tweens_ = std::make_unique<TweenSystem>(*this);
    physics_ = std::make_unique<Physics2D>(*this);
    ui_ = std::make_unique<UISystem>(*this);
    animation_ = std::make_unique<AnimationSystem>(*this);
    particles_ = std::make_unique<ParticleSystems>(*this);
    input_.setScreenSize(screenSize());
    if (!config_.dataDir.empty()) {
        for (const std::string& name : removeStaleTemporaries(config_.dataDir))
            log_.info("removed " + name + ", left by a write that was cut short");
        std::string kept = config_.readOnlyDataDir;
        // Without a read-only directory the second path stays empty instead of turning into
        // "/settings.json" at the root.
        settings_.open(config_.dataDir + "/settings.json",
                       kept.empty() ? kept : kept + "/settings.json");
    }
    // Comes after open(), so the mix reads the volumes kept in the file.
    audioMix_.load(settings_);
}

void Engine::setVolume(AudioGroup group, int percent) {
    audioMix_.set(group, percent);
    for (AudioSource* s : world_->findObjectsOfType<AudioSource>(true)) s->refreshVolume();
}

Engine::~Engine() {
    // Objects go first: their onDestroy may still reach the subsystems.
    world_->destroyUnkept();
    // destroyUnkept() spares the kept objects, so whatever remains is queued here, and the one
    // flush below deals with both groups.
    world_->forEachObject([this](GameObject& o) { world_->destroy(o); });
    world_->flushDestroyed(time_.time());
    routines_.collect();
}

void Engine::registerScreen(const std::string& name, ScreenBuilder builder) {
    screens_[name] = std::move(builder);
}

std::vector<std::string> Engine::screenNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : screens_) out.push_back(name);
    return out;
}

void Engine::loadScreen(const std::string& name) {
    if (!hasScreen(name)) {
        log_.error("screen: no screen named " + name);
        return;
    }
    // Only noted here; step() does the loading after this frame's updates and drawing. A second
    // call before then replaces the first, while an unknown name leaves an earlier request
    // standing.
    pendingScreen_ = name;
}

void Engine::loadScreenNow(const std::string& name) {
    if (!hasScreen(name)) {
        log_.error("screen: no screen named " + name);
        return;
    }
    // The objects are swapped within this call, so code still running on an object of the old
    // screen should use loadScreen() instead.
    doLoad(name);
}

void Engine::doLoad(const std::string& name) {
    world_->destroyUnkept();
    // The old screen's objects are flushed before the builder runs, so old and new ones do not
    // mix; kept objects carry over.
    world_->flushDestroyed(time_.time());
    scheduler_.collect();
    routines_.collect();
    activeScreen_ = name;
    log_.debug("screen " + name);
    world_->beginBuild();
    // Callers have already checked the name; indexing with an unknown one would add an empty entry
    // to screens_.
    screens_[name](*world_);
    world_->endBuild();
}

void Engine::requestCapture(const std::string& path) {
    captures_.push_back(path);
}

float Engine::bottomInset() const {
    // Never the whole screen: the game keeps at least a row.
    return std::min(bottomInset_, std::max(0.f, backend_.screenSize().y - 1));
}

Vec2 Engine::screenSize() const {
    Vec2 s = backend_.screenSize();
    return {s.x, s.y - bottomInset()};
}

Vec2 Engine::worldToScreen(Vec2 world) {
    Vec2 screen = screenSize();
    Camera* cam = Camera::main(*world_);
    Vec2 p = cam ? cam->worldToScreen(world, screen) : screen / 2;
    // The camera works in the game area, so the strip is added back to give a position on the
    // whole screen. Without a camera the result is the middle of the game area.
    return {p.x, p.y + bottomInset()};
}

const DrawList& Engine::buildFrame() {
    Vec2 game = screenSize();
    renderModel_.build(*world_, game, frame_);
    // Backends map the view and the reference frame onto the whole screen. Stretching both over
    // the strip puts the game above it at its own scale: the world goes on below the view, and
    // canvases keep the game screen's scale.
    Vec2 full = backend_.screenSize();
    frame_.screen = full;
    frame_.reference = kReferenceResolution;
    if (float inset = bottomInset(); inset > 0 && game.y > 0) {
        // With 800 pixels in all, a strip of 200 and a view 6 units high, the game has 600 pixels
        // at 0.01 units each. The view then starts 2 units lower and is 8 high, and the reference
        // height grows by 800 / 600.
        float unitsPerPixel = frame_.view.h / game.y;
        frame_.view.y -= inset * unitsPerPixel;
        frame_.view.h += inset * unitsPerPixel;
        frame_.reference.y = kReferenceResolution.y * full.y / game.y;
    }
    particles_->appendDrawItems(frame_);
    ui_->appendDrawItems(frame_);
    // Sorting comes last, so that particles and UI take their places among the world's items.
    sortDrawList(frame_);
    return frame_;
}

void Engine::step() {
    RawInput raw;
    double dt = backend_.beginFrame(raw);
    // Positions in the game screen, which starts above the strip kept at the bottom.
    raw.pointerPosition.y -= bottomInset();
    input_.setScreenSize(screenSize());
    input_.beginFrame(raw);
    time_.advance(dt);
    // The rest of the frame; input was read above.
    physics_->contactPass();
    ui_->pointerEvents();
    physics_->pointerEvents();
    world_->startAndUpdate();
    scheduler_.runDue();
    routines_.runDue();
    for (auto& poll : pollers_) poll();
    float fdt = time_.deltaTime();
    tweens_->step(fdt);
    animation_->step(fdt);
    particles_->step(fdt);
    // Audio gets the step as the backend reported it, while the systems above use the clock's
    // deltaTime().
    backend_.audio().update(dt);
    // An end-of-frame routine may ask for a capture of this frame, which must then be drawn.
    if (backend_.wantsFrame() || !captures_.empty() || routines_.waitingForEndOfFrame()) {
        buildFrame();
        backend_.present(frame_);
    }
    // Runs after present() and before the captures are written, so a capture requested by such a
    // routine still gets this frame.
    routines_.runEndOfFrame();
    for (const std::string& path : captures_) {
        if (!backend_.capture(path)) log_.error("capture: could not write " + path);
    }
    captures_.clear();
    world_->flushDestroyed(time_.time());
    scheduler_.collect();
    routines_.collect();
    if (!pendingScreen_.empty()) {
        // The name is taken out before loading, so a builder that calls loadScreen() itself queues
        // a fresh request, which the next step() serves.
        std::string name = std::move(pendingScreen_);
        pendingScreen_.clear();
        doLoad(name);
    }
}

}  // namespace engine
