// Replays a script on the headless backend: sets the pointer and back key for each frame, asks
// for shots and writes dumps, and stops on quit.
#pragma once

#include <string>

#include "app/script.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless.h"

namespace app {

class Autopilot {
public:
    Autopilot(engine::Engine& engine, headless::HeadlessBackend& backend, Script script,
              std::string shotsDir);

    /// Applies what is due in the coming frame; call before each `Engine::step`.
    void beforeFrame();
    /// Writes the dumps asked for in the frame just run; call after each `Engine::step`.
    void afterFrame();
    /// A quit event has run.
    bool quit() const { return quit_; }
    /// Nothing is left to replay.
    bool done() const { return next_ >= script_.events.size() && releaseAt_ < 0 && backUntil_ < 0; }

private:
    engine::Vec2 toScreen(const ScriptEvent& e) const;
    void writeDump(const std::string& file);

    engine::Engine& engine_;
    headless::HeadlessBackend& backend_;
    Script script_;
    std::string shots_;
    size_t next_ = 0;
    long releaseAt_ = -1;    // frame in which a tap's release happens
    double backUntil_ = -1;  // game time until which back is held
    bool backOneFrame_ = false;
    std::vector<std::string> dumps_;
    bool quitAfterFrame_ = false;
    bool quit_ = false;
};

}  // namespace app
