/*
 * Adds a poller that answers a request to leave by putting up the parental gate, whose passing
 * quits the engine.
 */
#include "app/kiosk.h"

#include "screens/kit/exit_popup.h"
#include "shell/parental_gate.h"

namespace app {

void installLeaveGate(engine::Engine& engine, std::function<bool()> leaveRequested) {
    engine.addPoller([&engine, leaveRequested = std::move(leaveRequested)] {
        // Asked before looking for a gate, so a request made while one is up is used up and brings
        // no second gate later.
        if (!leaveRequested()) return;
        engine::World& world = engine.world();
        if (!world.findObjectsOfType<shell::ParentalGate>().empty()) return;
        engine::GameObject& popup = world.instantiate(screens::parentalGateTemplate());
        if (auto* g = popup.getComponent<shell::ParentalGate>()) {
            engine.log().info("kiosk: leaving asked; the grown-up gate decides");
            g->onPassed = [&engine] { engine.quit(); };
        }
    });
}

}  // namespace app
