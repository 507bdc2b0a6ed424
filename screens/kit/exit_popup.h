// The exit popup's template: "Leave this game?" with yes, no and more-apps buttons.
#pragma once

#include "platform/engine/world.h"

namespace screens {

engine::Template exitPopupTemplate();
/// The grown-up gate: three numbers to tap in order among nine.
engine::Template parentalGateTemplate();

}  // namespace screens
