/*
 * Compares the object's scene with the active one at wake and deactivates the whole object on a
 * mismatch.
 */
#include "game/modes/OwnSceneOnly.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"

void OwnSceneOnly::Awake() {
    if (gameObject().scene() != &engine::SceneManager::GetActiveScene()) gameObject().SetActive(false);
}

REFLECT(OwnSceneOnly, ORDER(-1000))
