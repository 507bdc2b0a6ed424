// Tweens: move, local move, jump, scale, rotate, colour and fade, sequences and loops.
#pragma once

namespace engine {

class Engine;

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    /// Advances every live tween by `dt` seconds; completion callbacks run here.
    void step(float dt);

private:
    Engine& engine_;
};

}  // namespace engine
