// "Sample": a small screen that shows the engine at work until the real screens land.
#include "platform/engine/engine.h"

namespace screens {

void registerSample(engine::Engine& engine) {
    engine.registerScreen("Sample", [](engine::World& world) {
        auto& cam = world.createObject("Main Camera");
        cam.addComponent<engine::Camera>();
    });
}

}  // namespace screens
