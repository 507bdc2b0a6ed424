/*
 * Turns a normalised time into eased progress: the ends are settled first, then one closed formula
 * is picked per curve. Nothing is kept between calls, so a tween's clock may jump or run
 * backwards. The bounce curves share one helper, which the in and in-out forms mirror and halve.
 */
#include "platform/engine/tween_ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// Each half of in-out back fills half the height, which halves its overshoot; the larger constant
// brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, since n = d * d. For t = 0.5 the second arc applies: t
// becomes about -0.045, giving 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ease(Ease e, float t) {
    // Pinning the ends keeps a finished tween exactly on its end value whatever the curve's
    // rounding.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return u * u * u / 2 + 1;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            // Shifts u from [1, 2) to [-1, 0); both halves give 0.5 at t = 0.5.
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -90°, so s = -1 and both branches meet at 0.5.
            float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            if (t < 0.5f) return -std::exp2(20 * t - 10) * s / 2;
            return std::exp2(-20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no enumerator, which then runs linearly.
    return t;
}

}  // namespace engine
