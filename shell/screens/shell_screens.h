// The shell's screens: the loading screen, the title screen and the activity menu.
#pragma once

namespace engine {
class Engine;
}

namespace shell {

void registerShellScreens(engine::Engine& engine);

}  // namespace shell
