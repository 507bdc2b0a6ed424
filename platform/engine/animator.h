// Animators: named states of key-framed tracks.
#pragma once

namespace engine {

class Engine;

class AnimationSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void step(float dt);

private:
    Engine& engine_;
};

}  // namespace engine
