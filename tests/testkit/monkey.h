// The monkey: a child let loose on a screen, tapping, dragging and pressing back at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

class Game;

struct MonkeyReport {
    size_t errors = 0;
    size_t maxObjects = 0;
    size_t finalObjects = 0;
    int taps = 0, drags = 0, backs = 0;
    /// The error and warning lines written during the run, in order.
    std::vector<std::string> errorLines, warningLines;
};

/// Random taps, drags and back presses for `seconds` of game time on whatever screen is up.
/// `allowBack` false keeps the monkey on the screen.
MonkeyReport runMonkey(Game& game, double seconds, uint64_t seed, bool allowBack = true);

}  // namespace testkit
