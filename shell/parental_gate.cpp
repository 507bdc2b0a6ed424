/*
 * Puts a short reading task in front of outgoing links. openWithGate checks the address and either
 * opens it directly or puts up a popup holding it; the popup's start draws a task, tapped walks
 * through it, and the last right tap runs onPassed or, without one, opens the address. Passed or
 * failed, the popup is destroyed at the end.
 */
#include "shell/parental_gate.h"

#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "shell/effects.h"
#include "shell/services.h"

namespace shell {

namespace {

const char* kWords[10] = {"zero", "one", "two",   "three", "four",
                          "five", "six", "seven", "eight", "nine"};

}  // namespace

void ParentalGate::start() {
    newTask();
}

// Shuffles twice, once for the grid and once on a copy for the order asked, so the places do not
// give the sequence away. The first three of a shuffled 1 to 9 are always different; 7, 2, 5 reads
// "tap seven, two, then five".
void ParentalGate::newTask() {
    numbers_ = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    MathHelperCS::Shuffle(numbers_, engine().random());
    std::vector<int> pool = numbers_;
    MathHelperCS::Shuffle(pool, engine().random());
    task_.assign(pool.begin(), pool.begin() + 3);
    done_ = 0;
    for (size_t i = 0; i < labels.size() && i < numbers_.size(); ++i)
        if (labels[i]) labels[i]->text = std::to_string(numbers_[i]);
    if (question) {
        // Two lines: the longest task is wider than the card on one.
        question->text = std::string("For grown-ups:\ntap ") + kWords[task_[0]] + ", " +
                         kWords[task_[1]] + ", then " + kWords[task_[2]];
    }
}

void ParentalGate::tapped(int place) {
    // Also turns away taps before start, while the lists are empty, and taps after the last right
    // one.
    if (place < 0 || place >= static_cast<int>(numbers_.size()) || done_ >= task_.size()) return;
    playTapSounds();
    if (numbers_[static_cast<size_t>(place)] != task_[done_]) {
        // From 3 the count goes to 2 and then 1 with a new task each time, and the third miss
        // reaches 0. Right taps give no tries back.
        if (--triesLeft <= 0) {
            engine().log().info("ParentalGate: closed after three wrong answers");
            close();
            return;
        }
        newTask();
        return;
    }
    if (++done_ < task_.size()) return;
    engine().log().info("ParentalGate: passed");
    if (onPassed) {
        onPassed();
    } else if (!services::current().opener->open(address))
        engine().log().warning("ParentalGate: not opening " + address);
    close();
}

void ParentalGate::close() {
    world().destroy(gameObject());
}

bool openWithGate(engine::World& world, const std::string& address, bool gateOn,
                  const engine::Template& gate) {
    if (!services::isWebAddress(address)) {
        world.engine().log().warning("not opening " + address + ": not an http(s) address");
        return false;
    }
    if (!gateOn || !gate) return services::current().opener->open(address);
    engine::GameObject& popup = world.instantiate(gate);
    if (auto* g = popup.getComponent<ParentalGate>()) g->address = address;
    // True here means the gate is up; whether the address opens is settled later by the taps.
    return true;
}

}  // namespace shell
