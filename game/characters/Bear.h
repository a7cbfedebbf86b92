#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace QZGameBase {

// The woods bear: walks up and scares the heroine, sniffs at her when she plays dead, or chases
// and attacks her. It moves by position tweens and cross-fades its animator between states.
class Bear : public engine::Component {
public:
    engine::Ref<engine::Transform> beginMoveToPoint;
    float duration = 1;
    engine::Ref<engine::Transform> sniffTarget;
    float sniffDuration = 1;
    engine::Ref<engine::Transform> leaveGirlTarget;
    float leaveGirlDuration = 1;
    std::string roarAudio;

    void Begin(engine::Transform* maGirl);
    void SniffWalk(engine::Transform* maGirl);
    void ChaseGirl(engine::Transform* target, float chaseDuration);
    void Scare(engine::Transform* maGirl);
    void ScareSound();
    void Sniff(engine::Transform* maGirl);
    void LeaveGirl();
    void StopIdleSound();

private:
    void TurnTo(const glm::vec3& point, float seconds);
    void CrossFade(const char* state, float transition, float offset = 0);
    void PlayIdleSound();
    engine::Routine AttackAfter(float seconds);
};

}  // namespace QZGameBase
