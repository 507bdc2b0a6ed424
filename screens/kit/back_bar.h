// The shared bar of activity screens: the back button at the top left and the more-apps button
// at the top right, on their own canvas above the activity's UI.
#pragma once

namespace engine {
class Button;
}

namespace screens {

class Kit;

struct BackBar {
    engine::Button* back = nullptr;
    engine::Button* moreApps = nullptr;
};

/// Adds the bar, with the screen's back handling (`shell::UiManager`), to the screen being
/// built. Every button of the bar is a 190-pixel circle 40 pixels in from its corner; activity
/// layouts keep those corners free.
BackBar addBackBar(const Kit& kit);

}  // namespace screens
