#pragma once

namespace QZGameBase {

// Scenes store these as numbers, so the values never change.
enum class Easing : int {
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InExpo = 17,
    OutExpo = 18,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    OutBack = 27,
};

// Curves over t in [0, 1], each going from 0 to 1 (OutBack overshoots on the way).
struct Easings {
    // A value with no curve of its own (one a newer scene might store) eases linearly.
    static float Ease(float t, Easing easing);

    static float Linear(float t);
    static float EaseInSine(float t);
    static float EaseOutSine(float t);
    static float EaseInOutSine(float t);
    static float EaseInExpo(float t);
    static float EaseOutExpo(float t);
    static float EaseInCirc(float t);
    static float EaseOutCirc(float t);
    static float EaseInOutCirc(float t);
    static float EaseOutBack(float t);

    // Back and forth between 0 and 1 over a period of 2: fmod(x, 2), mirrored above 1.
    // A negative x keeps fmod's sign, so it yields values in (-2, 0].
    static float Pong01(float x);
};

}  // namespace QZGameBase
