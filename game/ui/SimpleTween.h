#pragma once
#include <memory>
#include <vector>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/tween/Tween.h"
#include "framework/ScriptBase.h"

namespace engine {
class Transform;
class Rigidbody;
}  // namespace engine

// Moves, turns and scales its object from a begin pose to an end pose given by two marker
// objects, and calls scene callbacks when the move passes set points or a player touches it.
class SimpleTween : public engine::Component {
public:
    using TweenObjectEvent = engine::SceneEvent<engine::Transform*>;
    struct TweenEvent {
        using IsReflectedRecord = void;
        TweenObjectEvent tweenEvent;
        float tweenPosition = 0.0f;  // seconds into the loop
        bool singleFire = true;
        bool fireIfBigger = true;
        bool isFired = false;
    };

    static inline engine::ProcessStatic<engine::Ref<engine::Transform>> parentTransform{};

    engine::Ref<engine::Transform> begin, end;
    bool trackPosition = true, trackRotation = true, trackScale = true;
    float duration = 1.0f;
    float delay = 0.0f;
    float startFrom = 0.0f;
    engine::LoopType loopType = engine::LoopType::Restart;
    int loopCount = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    bool useRigidBody = false;
    bool moveYOnly = false;
    bool destroyAfterRun = false;
    std::vector<TweenEvent> tweenEvents;
    std::vector<TweenObjectEvent> collisionEvents;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // One point-callback check at the given loop state.
    void CheckTweenEvents(int completedLoops, float elapsed);
    static void CheckTweenEvents(std::vector<TweenEvent>& events, engine::Transform& self, int completedLoops, float elapsed);

private:
    engine::Tween& Configure(engine::Tween& t) const;
    void RotateAfterDelay(engine::Entity* owner);
    std::vector<engine::Tween> tweens_;
    engine::Tween position_;
};

// Lets the player turn an object by dragging across the screen, within angle limits.
class ObjectRotate : public QZGameBase::ScriptBase {
public:
    float rotateSpeed = 1000.0f;
    float maxSpeed = 2.5f;
    float verticalLimit = 180.0f;
    float horizontalLimit = 180.0f;
    bool rotateWithZ = false;
    bool useForwardForVerticalAxis = false;
    QZGameBase::EventName disableOn = QZGameBase::EventName::Undefined;

    engine::Ref<engine::Transform> rotateTransform;
    engine::Ref<engine::Rigidbody> rotateRB;
    glm::vec3 currentPos{0.0f};
    glm::vec3 targetAngles{0.0f};

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void RotateBegin(const engine::Boxed& o);
    void Rotate(const engine::Boxed& o);
    void DisableThis(const engine::Boxed& o);
    // One drag step of d (world units) over a frame of f seconds from the given angles.
    glm::vec3 StepAngles(glm::vec3 currentAngles, glm::vec3 d, float f) const;

private:
    glm::vec3 PointerPoint() const;
};
