// Particle bursts and emitters of sprite particles.
#pragma once

namespace engine {

class Engine;
struct DrawList;

class ParticleSystems {
public:
    explicit ParticleSystems(Engine& engine) : engine_(engine) {}
    void step(float dt);
    void appendDrawItems(DrawList& list);

private:
    Engine& engine_;
};

}  // namespace engine
