#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;
class SimpleTween;

// Level 16: the friend asks and the heroine picks the clone (a rewarded choice) or the time
// machine. The pick is saved for levels 17 and 18; both lead through the door to the next level.
class Level16 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 16;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> maGirl;
    engine::Ref<Human> maFriend;
    engine::Ref<engine::Transform> maGirlBeginTarget, maFriendBeginTarget;
    engine::Ref<engine::Transform> maGirlPart2Begin, maFriendPart2Begin;
    engine::Ref<engine::Transform> maGirlPart2Move, maFriendPart2Move;
    engine::Ref<SimpleCanvasGroupFade> maFriendChatBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<SimpleTween> doorTween;  // disabled in the scene; enabling it opens the door
    engine::Ref<engine::Object> doorCamera;

    static constexpr const char* kPickKey = "IsTimeMachineSelected";
    static constexpr const char* kClonePlacement = "clone";
    static constexpr float kAskDelay = 1;
    static constexpr float kCutSeconds = 0.25f;
    static constexpr float kDoorDelay = 0.75f;
    static constexpr float kEndBlackDelay = 1.25f;
    static constexpr float kDoorCamSeconds = 2.5f;

    void Start() override;

    // ---- bound in the scene ----
    void TimeMachine();
    void Clone();
    void CloneRew();

private:
    engine::Routine Opening();
    void SetPart2Pos();
    void OnPart2Black();
    engine::Routine OpenDoorAndLeave();

    bool part2Started_ = false;  // the second part runs once, whatever is pressed after
};
