#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/characters/BoundTransform.h"

// An animated person of the story levels. The animation moves the body (root motion); this
// component only turns it and drives the animator's parameters: walking to a target, the
// reactions level scripts play, the face shapes and the crying effects.
class Human : public engine::Component {
public:
    // ---- walking (set in the scene) ----
    float trackDistance = 0.5f;
    engine::Ref<engine::Transform> moveTarget;  // walked to at start
    float girlyAmount = 0;
    float defaultTalkType = 0;
    bool equalizeForwardOnTarget = false;
    engine::SceneEvent<> onReachMoveTarget;  // next arrival only
    float beginMoveSpeed = 0.5f;
    float beginAnimSpeed = 1;
    float beginDelay = 0;
    bool isGirl = true;
    bool muteFootStep = false;

    // ---- face and effects (set in the scene) ----
    engine::Ref<engine::SkinnedMesh> eyelash;
    engine::Ref<engine::SkinnedMesh> head;
    engine::Ref<engine::SkinnedMesh> teeth;
    int blendshapeIndex = 0;
    int happyBlendshapeIndex = 0;
    engine::Ref<engine::ParticleSystem> cryParticle;
    engine::SceneEvent<> onAnimKickEvent;
    engine::SceneEvent<> onThrowEvent;

    // ---- taken when first needed / kept while running ----
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> self;
    engine::RoutineHandle walkRoutine;
    float footStepSafetyTime = 0;
    bool isCrying = false;

    void Awake() override;
    void Start() override;

    // ---- walking ----
    void MoveTo(engine::Transform* target, float speed = 0.5f, bool useLowerBody = false, float delay = 0,
                engine::Action onLocalComplete = nullptr, float animSpeed = 1, bool forceNotEqualize = false);
    void MoveTo(engine::Transform* target, engine::Action onLocalComplete);
    void MoveTo(engine::Transform* target, bool forceNotEqualize);
    void MoveToSimple(engine::Transform* target);
    // Scene bindings pass an object where a transform is meant.
    void MoveToSimple(const engine::Boxed& target) { MoveToSimple(BoundTransform(target)); }
    void StopMoving();
    void ReturnToMovementState();
    void AddToReachEvent(engine::Action callback);
    void SetOnReachEvent(engine::SceneEvent<> event);
    void SetGirly(float rate);
    glm::vec3 GetLookAt(const glm::vec3& position) const;
    void FootStep();
    // The person's animator, taken on first use: a level may call a person from its own wake,
    // before the person has woken.
    engine::Animator* GetAnimator() { return Anim(); }

    // ---- reactions ----
    void TalkTo(engine::Transform* target);
    void YellTo(engine::Transform* target);
    void Argue(engine::Transform* target);
    void SayHi(engine::Transform* target);
    void SayNo(engine::Transform* target);
    void HandGesture(engine::Transform* target = nullptr);
    void Thankful(engine::Transform* target = nullptr);
    void Panic(engine::Transform* target = nullptr);
    void Punch(engine::Transform* target = nullptr);
    void Knockout();
    void Pull(engine::Transform* target);
    void Pull(const engine::Boxed& target) { Pull(BoundTransform(target)); }
    void Pulled(engine::Transform* source);
    void Pulled(const engine::Boxed& source) { Pulled(BoundTransform(source)); }
    void Cry();
    void Sad();
    void Disappointed();
    void Happy();
    void Excited();
    void Pick();
    void LookAround();
    void Sit(bool val);
    void Kick(bool kick);
    void GetHit();
    void GetUp();
    void LookAt(engine::Transform* target, float duration = 0.25f);
    void LowerBodySit();
    void LowerBodySitDisable(float duration);
    void StopRunningAnims();

    // ---- face and effects ----
    void CryEffects();
    void StopCryingEffects();
    void HappyFace(float amount = 100);
    void SadFace(float amount = 100);
    void DefaultFace();
    void AnimKick();
    void ThrowEvent();

private:
    struct WalkCall {
        engine::Ref<engine::Transform> target;
        float speed = 0.5f;
        bool useLowerBody = false;
        float delay = 0;
        engine::Action onLocalComplete;
        float animSpeed = 1;
        bool forceNotEqualize = false;
    };

    engine::Routine Walk(WalkCall call, uint64_t serial);
    engine::Routine SpeedRamp(float speed);
    engine::Routine AnimFloatAuto(std::string param, float target);
    engine::Routine LowerBodySitRoutine();
    engine::Routine LowerBodyStandRoutine(float duration);

    void Turn(engine::Transform* target, float duration);
    void ClearRunningBools();
    void SetSadShapes(float value);
    void SetHappyShapes(float value);
    void SadFaceShapes();
    void DisableHeadLookAt();
    engine::Animator* Anim();

    engine::Tween turnTween_;
    engine::RoutineHandle rampRoutine_;
    uint64_t walkSerial_ = 0;  // the walk that may still report its arrival
};
