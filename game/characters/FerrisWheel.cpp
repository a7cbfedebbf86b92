/*
 * Turns the object at a rate independent of the frame rate until Stop clears isWorking.
 */
#include "game/characters/FerrisWheel.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace QZGameBase {

void FerrisWheel::Update() {
    if (isWorking) transform().Rotate(axis * speed * engine::Time::deltaTime);
}

REFLECT(FerrisWheel, FIELDS(speed, axis, isWorking), METHODS(Stop))

}  // namespace QZGameBase
