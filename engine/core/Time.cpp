/*
 * Puts the static clocks and time settings back to their starting values, so a run begins at zero.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    fixedTime = 0;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedStep = false;
    timeExact = unscaledTimeExact = 0;
}

}  // namespace engine
