#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class HeadLookAt;
class Human;
class SimpleCanvasGroupFade;
class SimpleTween;

// Level 11: two bears behind the first door, the boyfriend with another girl behind the second.
// Punching him (a rewarded choice) or dumping him both pass; the level has no failure.
class Level11 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 11;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<ChatBox> chat1;
    engine::Ref<SimpleCanvasGroupFade> dumelBubble;   // carries a ChatBubble
    engine::Ref<SimpleCanvasGroupFade> getoutBubble;
    engine::Ref<Human> maGirl, dumelBoy, cheatGirl;  // the last two inactive at first
    engine::Ref<HeadLookAt> bear1, bear2;
    engine::Ref<SimpleTween> doorTween, door2Tween;
    engine::Ref<engine::Object> bearCam, cheatCam, cheat2cam, punchCam;
    engine::Ref<engine::Transform> target2step, target2, punchTarget;

    static constexpr const char* kPunchPlacement = "punch_him";

    void Start() override;

    // ---- bound in the scene ----
    void PunchHim();
    void DumpHim();
    void FirstDoorOpen();
    void SecondDoorOpen();

private:
    engine::Routine FirstDoor();
    engine::Routine SecondDoor();
    void PunchHimReward();
    engine::Routine PunchCamLater();
    void Punch();
    engine::Routine AfterPunch();
    void YellAtHim();
    engine::Routine AfterYell();

    bool chosen_ = false;
};
