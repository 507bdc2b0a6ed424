// The shell's screens: the loading screen, the title screen and the activity menu.
#pragma once

#include <string>

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace shell {

void registerShellScreens(engine::Engine& engine);
/// The main camera and a backdrop fitted to the screen with `CameraScript`.
void addCameraAndBackdrop(engine::World& world, const std::string& backdropSprite);

}  // namespace shell
