// The grown-up gate that stands before anything that leaves the app (a catalogue tile, an ad, the
// store page): three numbers to tap in the order the gate asks for, among nine buttons in a
// shuffled grid. A toddler tapping at random passes one time in 504; a wrong tap starts the task
// again with new numbers, and the third wrong tap closes the gate. With the setting off, addresses
// open at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace shell {

class ParentalGate : public engine::Script<ParentalGate> {
public:
    /// The address opened once the task is done.
    std::string address;
    /// Done instead of opening an address, when set (leaving a kiosk).
    std::function<void()> onPassed;
    /// The nine number buttons, in grid order, and their labels.
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::Text>> labels;
    engine::Ref<engine::Text> question;
    int triesLeft = 3;

    void start() override;
    /// A tap on the button at grid place `place`.
    void tapped(int place);
    void close();
    /// The numbers to tap, in order.
    const std::vector<int>& task() const { return task_; }
    /// The number shown at each grid place.
    const std::vector<int>& numbers() const { return numbers_; }

private:
    void newTask();
    std::vector<int> task_;
    std::vector<int> numbers_;
    size_t done_ = 0;
};

/// Opens a web address for the player: through the gate when `gateOn` (the game's setting), at
/// once otherwise. `gate` is the gate's template. Returns false when nothing will open (not a
/// web address).
bool openWithGate(engine::World& world, const std::string& address, bool gateOn,
                  const engine::Template& gate);

}  // namespace shell
