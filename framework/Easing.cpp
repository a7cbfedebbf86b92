/*
 * Maps progress t to an eased value, with Ease choosing the curve by its enum value. Nothing here
 * clamps t, so callers keep it within 0 to 1; beyond that the circular curves can take the square
 * root of a negative number and give NaN.
 */
#include "framework/Easing.h"

#include <cmath>

namespace QZGameBase {

namespace {
constexpr float kPi = 3.1415927f;
}

float Easings::Ease(float t, Easing easing) {
    switch (easing) {
        case Easing::Linear: return Linear(t);
        case Easing::InSine: return EaseInSine(t);
        case Easing::OutSine: return EaseOutSine(t);
        case Easing::InOutSine: return EaseInOutSine(t);
        case Easing::InExpo: return EaseInExpo(t);
        case Easing::OutExpo: return EaseOutExpo(t);
        case Easing::InCirc: return EaseInCirc(t);
        case Easing::OutCirc: return EaseOutCirc(t);
        case Easing::InOutCirc: return EaseInOutCirc(t);
        case Easing::OutBack: return EaseOutBack(t);
    }
    return t;
}

float Easings::Linear(float t) { return t; }

float Easings::EaseInSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }

float Easings::EaseOutSine(float t) { return std::sin(t * kPi / 2.0f); }

float Easings::EaseInOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float Easings::EaseInExpo(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }

float Easings::EaseOutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float Easings::EaseInCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }

float Easings::EaseOutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }

float Easings::EaseInOutCirc(float t) {
    // Each half is a circular curve at half size, and both reach 0.5 at t = 0.5.
    if (t < 0.5f) return (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f;
    return (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float Easings::EaseOutBack(float t) {
    float u = t - 1.0f;
    // At t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425 = 1.088, already past the end
    // value.
    return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

float Easings::Pong01(float x) {
    // For example, 1.25 gives 0.75, and 3.5 leaves 1.5, which gives 0.5.
    float value = std::fmod(x, 2.0f);
    return value > 1.0f ? 2.0f - value : value;
}

}  // namespace QZGameBase
