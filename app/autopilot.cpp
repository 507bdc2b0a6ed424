/*
 * Turns the script's timed events into the backend's pointer and back-key state, frame by frame.
 * beforeFrame first lets go of what earlier frames pressed, then applies the events now due,
 * moving next_ forward so that none runs twice. Captures are requested at once, while dumps and
 * quitting wait for afterFrame, so the two calls must wrap each engine step in that order.
 */
#include "app/autopilot.h"

#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/settings.h"

namespace app {

Autopilot::Autopilot(engine::Engine& engine, headless::HeadlessBackend& backend, Script script,
                     std::string shotsDir)
    : engine_(engine), backend_(backend), script_(std::move(script)), shots_(std::move(shotsDir)) {}

engine::Vec2 Autopilot::toScreen(const ScriptEvent& e) const {
    engine::Vec2 screen = backend_.screenSize();
    if (e.world) return engine_.worldToScreen(e.point);
    // Reference pixels with the origin top left, as on a screenshot; on the script's own screen
    // they are taken as they are, so a recorded session meets the very same pixels.
    const engine::Vec2 ref = script_.screen;
    if (ref == screen) return {e.point.x, screen.y - e.point.y};
    // A 1080x1920 script on a 540x960 screen sends (540, 480) to (270, 720): 540 * 540 / 1080, and
    // 960 - 480 * 960 / 1920.
    return {e.point.x * screen.x / ref.x, screen.y - e.point.y * screen.y / ref.y};
}

void Autopilot::beforeFrame() {
    auto& in = backend_.input();
    // The step has not run yet, so the count and the time are both moved one frame ahead.
    const long frame = static_cast<long>(engine_.time().frameCount()) + 1;
    const double frameTime = engine_.time().time() + headless::HeadlessBackend::kFrameTime;
    if (releaseAt_ >= 0 && frame >= releaseAt_) {
        in.pointerPressed = false;
        releaseAt_ = -1;
    }
    if (backOneFrame_) {
        in.backPressed = false;
        backOneFrame_ = false;
    }
    if (backUntil_ >= 0 && frameTime > backUntil_ + engine::kTimeEpsilon) {
        in.backPressed = false;
        backUntil_ = -1;
    }
    // Events must be in time order, because the loop stops at the first one not yet due.
    while (next_ < script_.events.size() &&
           script_.events[next_].time <= frameTime + engine::kTimeEpsilon) {
        const ScriptEvent& e = script_.events[next_++];
        using K = ScriptEvent::Kind;
        switch (e.kind) {
            case K::Tap:
                in.pointerPressed = true;
                in.pointerPosition = toScreen(e);
                // A tap applied for frame 10 stores 11, and the call before frame 11 releases it.
                releaseAt_ = frame + 1;
                break;
            case K::Press:
                in.pointerPressed = true;
                in.pointerPosition = toScreen(e);
                break;
            case K::Move:
                in.pointerPosition = toScreen(e);
                break;
            case K::Release:
                in.pointerPressed = false;
                break;
            case K::Back:
                in.backPressed = true;
                backOneFrame_ = true;
                break;
            case K::BackHold:
                in.backPressed = true;
                // Counted from the scripted time, not from the frame the event lands in: 1.5
                // seconds from 2.0 ends after 3.5.
                backUntil_ = e.time + e.seconds;
                break;
            case K::Shot:
                engine_.requestCapture(shots_ + "/" + e.file);
                break;
            case K::Dump:
                dumps_.push_back(e.file);
                break;
            case K::Quit:
                // The coming frame still runs, with any other events due in it; quit() turns true
                // in afterFrame.
                quitAfterFrame_ = true;
                break;
        }
    }
}

void Autopilot::afterFrame() {
    for (const std::string& f : dumps_) writeDump(f);
    dumps_.clear();
    if (quitAfterFrame_) quit_ = true;
}

void Autopilot::writeDump(const std::string& file) {
    std::string text = engine::dumpHierarchy(engine_).dump(1) + "\n";
    std::string path = shots_ + "/" + file;
    if (!engine::writeFileAtomically(path, text.data(), text.size())) {
        engine_.log().error("dump: could not write " + path);
    }
}

}  // namespace app
