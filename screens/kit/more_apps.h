// The templates of the more-apps panel and its tiles, and the loading indicator.
#pragma once

#include "platform/engine/world.h"

namespace screens {

/// The panel with its catalogue loader, filled with the deployment settings.
engine::Template moreAppTemplate();
/// One tile: the app's icon, its name and the button that opens its store address.
engine::Template moreAppTileTemplate();
/// Adds the loading indicator service to the screen being built.
void addLoadingIndicator(engine::World& world);

}  // namespace screens
