// Kiosk mode, for a parent who hands over the device: the window's close request does not quit
// the game but brings up the grown-up gate, and only passing it quits.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace app {

/// Polls `leaveRequested` (the backend's close requests, taken once each) every frame; each one
/// shows the grown-up gate over the screen unless one is showing, and the gate passed quits.
void installLeaveGate(engine::Engine& engine, std::function<bool()> leaveRequested);

}  // namespace app
