// Game time: seconds since start, the frame's delta and the frame count.
#pragma once

#include <cstdint>

namespace engine {

/// Due times are compared with this tolerance, so that a call due "after 2 s" on a 1/60 s clock
/// runs in frame 120 despite the rounding of the summed steps.
constexpr double kTimeEpsilon = 1e-6;

class Time {
public:
    /// Seconds of game time at the start of this frame.
    double time() const { return time_; }
    float deltaTime() const { return dt_; }
    /// Frames begun so far; the first frame is number 1.
    int64_t frameCount() const { return frame_; }
    void advance(double dt) {
        ++frame_;
        dt_ = static_cast<float>(dt);
        time_ += dt;
    }

private:
    double time_ = 0;
    float dt_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
