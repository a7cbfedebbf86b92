/*
 * Start builds one rotation tween on its own transform from the reflected fields, and the class
 * keeps no handle to it.
 */
#include "game/characters/TruthDareBottle.h"

#include "engine/core/Reflection.h"

namespace QZGameBase {

void TruthDareBottle::Start() {
    engine::Tweens::Rotate(transform(), eulerAngles, duration, rotateMode)
        .SetLoops(loops, loopType)
        .SetEase(ease)
        .SetDelay(delay);
}

REFLECT(TruthDareBottle, FIELDS(eulerAngles, duration, rotateMode, loops, loopType, ease, delay))

}  // namespace QZGameBase
