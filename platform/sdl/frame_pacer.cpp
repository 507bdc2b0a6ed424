/*
 * Keeps one grid time, which delayBefore moves on by a period and presentedInSync resets.
 */
#include "platform/sdl/frame_pacer.h"

namespace sdl {

double FramePacer::delayBefore(double now) {
    if (period_ <= 0) return 0;
    if (!started_) {
        started_ = true;
        start_ = now;
        return 0;
    }
    double next = start_ + period_;
    if (now > next + period_) {
        start_ = now;
        return 0;
    }
    start_ = next;
    return now < next ? next - now : 0;
}

void FramePacer::presentedInSync(double now) {
    if (period_ <= 0) return;
    started_ = true;
    // Dated a period back, so the next delayBefore finds its frame due at `now`.
    start_ = now - period_;
}

}  // namespace sdl
