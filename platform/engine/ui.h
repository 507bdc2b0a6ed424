// UI widgets on overlay canvases with a 1080 × 1920 reference resolution.
#pragma once

namespace engine {

class Engine;
struct DrawList;

class UISystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    /// Frame step 3: press, drag, release and click on widgets.
    void pointerEvents();
    void appendDrawItems(DrawList& list);

private:
    Engine& engine_;
};

}  // namespace engine
