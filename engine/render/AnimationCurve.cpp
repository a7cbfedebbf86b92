/*
 * Evaluates keyed curves by finding the two keys around a time and blending them with the cubic
 * Hermite basis. The factory methods only choose keys and tangents; the shape comes from Evaluate.
 * Keys are never reordered in place, so unsorted curves pay for a copy and a sort on each
 * evaluation.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

REFLECT(Keyframe, FIELDS(time, value, inTangent, outTangent))
REFLECT(AnimationCurve, FIELDS(keys))

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Scene data may list keys out of order; evaluate on a sorted view.
    const std::vector<Keyframe>* sorted = &keys;
    // Declared outside the branch because sorted may point to it until the end of the function.
    std::vector<Keyframe> copy;
    if (!std::is_sorted(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; })) {
        copy = keys;
        // Stable, so keys sharing a time keep their listed order, and at that time the last of
        // them wins unless they open the curve.
        std::stable_sort(copy.begin(), copy.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        sorted = &copy;
    }
    const auto& k = *sorted;
    // This and the next check leave only times strictly inside the keys, so the search below
    // always has a key on both sides. NaN would otherwise find none.
    if (std::isnan(time) || time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    auto next = std::upper_bound(k.begin(), k.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    // Infinite tangents make a step, as designers use them.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the 0..1 range of s. From (0,
    // 0) to (2, 4) with both slopes 2, time 0.5 gives s = 0.25 and 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times get slope 0 instead of a division by zero.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

}  // namespace engine
