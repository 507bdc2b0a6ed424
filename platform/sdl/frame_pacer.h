// When the next frame may begin: frames start on a fixed grid of the display's period, so a
// run shows exactly that many frames a second, each after one sleep at most.
#pragma once

namespace sdl {

class FramePacer {
public:
    /// Frames `period` seconds apart; 0 or less never waits.
    explicit FramePacer(double period) : period_(period) {}

    /// The seconds to sleep before the frame that would begin at `now` (seconds on any steady
    /// clock), and the start of that frame taken as given. A frame more than a whole period
    /// late starts the grid again from now rather than rushing to catch up.
    double delayBefore(double now);
    /// A present that waited for the display's vertical blank ended at `now`: the display set
    /// the pace, so the next frame begins at once, and one that presents nothing waits until
    /// the blank after.
    void presentedInSync(double now);

private:
    double period_;
    double start_ = 0;  // the start of the last frame on the grid
    bool started_ = false;
};

}  // namespace sdl
