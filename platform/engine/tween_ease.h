// Easing curves: pure functions from a normalised time to a normalised progress. Tweens apply
// them to their own normalised time; stepping by seconds happens elsewhere.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The one easing of the whole game for tweens that do not choose their own: out-quad.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of curve `e` at normalised time `t`; exactly 0 at t <= 0 and exactly 1 at t >= 1.
/// Back and elastic curves leave [0, 1] in between.
float ease(Ease e, float t);

}  // namespace engine
