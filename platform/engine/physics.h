// Colliders, the point query, the contact pass and collider pointer events.
#pragma once

namespace engine {

class Engine;

class Physics2D {
public:
    explicit Physics2D(Engine& engine) : engine_(engine) {}
    /// Frame step 2: contact enter, stay and exit.
    void contactPass();
    /// Frame step 3 (after the UI): press, drag, release, enter and exit on colliders.
    void pointerEvents();

private:
    Engine& engine_;
};

}  // namespace engine
