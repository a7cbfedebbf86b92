#pragma once
#include <vector>

namespace engine {

// One point of a curve: the value at a time, with the slopes leaving it to the left and right.
struct Keyframe {
    using IsReflectedRecord = void;
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A designer curve: cubic Hermite between keyframes, the end values held outside them. Scenes
// write it as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}; keys
// need not be in order.
class AnimationCurve {
public:
    using IsReflectedRecord = void;
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // 0 without keys; the one value with a single key.
    float Evaluate(float time) const;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

}  // namespace engine
