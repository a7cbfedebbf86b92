/*
 * Picks a random gun from those that have not fired this round, sends its shot to the target and
 * returns the facing angles for the caller to apply. The selection list holds the guns left in the
 * round, and the shot list pairs each gun that has fired with its clone.
 */
#include "game/modes/SquidFireController.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"

glm::vec3 SquidFireController::FireTo(engine::Transform& target) {
    // Refilled only when used up: with three guns, three calls use each once and the fourth starts
    // a new round. Unset guns are left out.
    if (selectionList.empty()) {
        for (const auto& gun : guns)
            if (gun) selectionList.push_back(gun);
    }
    // With no gun at all, the target's present angles come back, so applying them turns nothing.
    if (selectionList.empty()) return target.eulerAngles();
    const int pick = engine::Random::Range(0, static_cast<int>(selectionList.size()));
    engine::Ref<engine::Transform> gun = selectionList[static_cast<size_t>(pick)];
    selectionList.erase(selectionList.begin() + pick);

    if (engine::Object* shot = ShotFor(*gun)) {
        engine::Transform& t = shot->transform();
        // A reused shot may still be flying; its old tween would fight the new one over the
        // position.
        engine::Tweens::KillTarget(&t);
        t.SetPosition(gun->position());
        t.SetRotation(gun->rotation());
        shot->SetActive(true);
        engine::Tweens::Move(t, target.position(), kShotSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete({shot, [shot] { shot->SetActive(false); }});
    }
    glm::vec3 toGun = gun->position() - target.position();
    // Height is dropped so the target turns about the vertical only and does not tilt.
    toGun.y = 0;
    // Less than 0.0001 apart on the ground there is no direction to normalize.
    if (glm::dot(toGun, toGun) < 1e-8f) return target.eulerAngles();
    return engine::QuatToEuler(engine::LookRotation(glm::normalize(toGun)));
}

// One clone per gun, made on its first shot and reused after, so shots do not pile up.
engine::Object* SquidFireController::ShotFor(engine::Transform& gun) {
    for (auto& [owner, shot] : shots)
        if (owner == &gun) {
            // If the clone is gone, the search goes on, as a newer entry for this gun may follow.
            if (shot) return shot.Get();
        }
    engine::Object* clone = engine::Instantiate(&gun.gameObject(), gun.parent());
    if (!clone) return nullptr;
    shots.emplace_back(engine::Ref<engine::Transform>(&gun), engine::Ref<engine::Object>(clone));
    return clone;
}

REFLECT(SquidFireController, FIELDS(guns))
