#pragma once
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class ChatBubble;
class SimpleCanvasGroupFade;
class SimpleTween;

// Level 40: hide and seek near Dumel's house, then a clown steps out of his door. The prank at
// the door and jumping at the clown fail; following him silently ends the level and loads the
// next one.
class Level40 : public LevelBase {
public:
    // ---- set in the scene ----
    std::vector<engine::Ref<Human>> others;  // Mia's friends
    engine::Ref<Human> dumelBoy, dadHuman;
    engine::Ref<Human> clown;  // inactive in the scene; walks to his own target when switched on
    engine::Ref<ChatBubble> girlBubble;
    engine::Ref<SimpleCanvasGroupFade> miaBubble, dumelBubble;
    engine::Ref<ChatBox> chat1, chat2;
    engine::Ref<engine::Object> catchCam, talkCam, clownCam, poopCam, poopCam2, endCam;
    std::vector<engine::Ref<engine::Transform>> hidePos;  // Mia's spot, then one per friend
    engine::Ref<engine::Transform> dumelTarget2, clownTarget2, clownTarget3, clownEscapeTarget, clownLeavePos;
    std::vector<engine::Ref<engine::Transform>> followClownPos;  // entry 0 Mia, entry 3 the third friend
    engine::Ref<engine::Transform> poopBegin, poopPart1, poopPart2;
    engine::Ref<SimpleTween> doorTween;
    engine::Ref<engine::Object> clownMask, poopObject;
    std::string bustedText, firstCrushText, heEscapeText, waitHereText;

    // ---- own state ----
    bool clownArrived = false;

    static constexpr float kClimbSeconds = 0.5f;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void HideAndSeek();
    void PoopToDoor();
    void JumpOver();
    void FollowSilent();
    void Part2Begin();
    void PoopP2();

private:
    engine::Routine Part1Begin();
    engine::Routine DumelTalks();
    engine::Routine DoorOpensAgain();
    engine::Routine ClownToSecondSpot();
    engine::Routine ClownAtThirdSpot();
    void ClimbTo(const engine::Ref<Human>& who, float height);
    // The prank path's walks: the next step runs on arrival, or at once when Dumel stops her
    // mid-walk, so the path always reaches its end.
    void PrankWalk(engine::Transform* target, bool forceNotEqualize, engine::Action next);
    void RunPrankStep();
    engine::Routine AtTheStepsFoot();
    engine::Routine AtTheDoor();
    engine::Routine BackAtTheSteps();
    engine::Routine JumpOverRoutine();
    engine::Routine FollowRoutine();

    engine::Action pendingPrankStep_;
};
