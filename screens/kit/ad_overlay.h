// The overlay the house ad network draws on: the banner in the strip kept for it at the bottom,
// the medium rectangle at the top, the interstitial over the whole screen, each marked "Ad".
#pragma once

#include "platform/engine/world.h"

namespace screens {

/// The overlay's canvas, kept for the run, with a `promo::HouseAdOverlay` on its root.
engine::Template adOverlayTemplate();

}  // namespace screens
