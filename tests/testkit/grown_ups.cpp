/*
 * Finds the gate among the live objects of the world and answers it through screen taps, matching
 * buttons to numbers by their label text. Each tap looks the gate up afresh.
 */
#include "testkit/grown_ups.h"

#include "platform/engine/ui.h"
#include "shell/parental_gate.h"

namespace testkit {

shell::ParentalGate* parentalGate(Game& game) {
    shell::ParentalGate* found = nullptr;
    game.world().forEachObject([&](engine::GameObject& o) {
        if (auto* g = o.getComponent<shell::ParentalGate>(); g && !o.destroyed()) found = g;
    });
    return found;
}

bool tapGateNumber(Game& game, int number) {
    shell::ParentalGate* gate = parentalGate(game);
    if (!gate) return false;
    for (size_t i = 0; i < gate->labels.size() && i < gate->buttons.size(); ++i) {
        if (!gate->labels[i] || gate->labels[i]->text != std::to_string(number)) continue;
        auto* rt = gate->buttons[i]->gameObject().getComponent<engine::RectTransform>();
        game.tapCanvas(rt->rect().center());
        return true;
    }
    return false;
}

bool passParentalGate(Game& game) {
    shell::ParentalGate* gate = parentalGate(game);
    if (!gate) return false;
    // Works on a copy of the task, so the loop does not depend on the gate's own list while the
    // taps act on the gate.
    for (int number : std::vector<int>(gate->task()))
        if (!tapGateNumber(game, number)) return false;
    return true;
}

}  // namespace testkit
