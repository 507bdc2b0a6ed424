// The shared bar of activity screens: the back button at the top left and the more-apps button
// at the top right, on their own canvas above the activity's UI.
#pragma once

namespace engine {
class World;
class Button;
}  // namespace engine

namespace screens {

struct BackBar {
    engine::Button* back = nullptr;
    engine::Button* moreApps = nullptr;
};

/// Adds the bar to the screen being built. The buttons' handlers are bound by the back-key and
/// more-apps services when those are part of the screen.
BackBar addBackBar(engine::World& world);

}  // namespace screens
