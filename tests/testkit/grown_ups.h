// What a parent does at the grown-up gate: reads the numbers it asks for and taps them on screen.
#pragma once

#include "testkit/testkit.h"

namespace shell {
class ParentalGate;
}

namespace testkit {

/// The grown-up gate on screen, or null.
shell::ParentalGate* parentalGate(Game& game);
/// Taps the gate's button that shows `number`; false when there is no gate or no such button.
bool tapGateNumber(Game& game, int number);
/// Taps the asked numbers in order; false when no gate is up.
bool passParentalGate(Game& game);

}  // namespace testkit
