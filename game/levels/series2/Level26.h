#pragma once
#include <string>
#include <vector>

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

// Level 26: a guard stops the two girls at the closed cemetery. A ghost costume (paid with an ad)
// scares him off, or they climb the wall; at a grave, pushing the stone reveals the clues and the
// clown and the next level loads, leaving fails. A retry resumes at the grave.
class Level26 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 24;
    int stage = 0;
    int stageCount = 2;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBox> chat1;  // ghost costume or climb
    engine::Ref<ChatBox> chat2;  // push the stone or leave
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble, maFriendBubble, maGuardBubble;
    engine::Ref<Human> maGirl, maFriend, maGuard;
    engine::Ref<engine::Object> entryCam, graveCam, closerCam, clownCam;
    engine::Ref<engine::Transform> entryPosition, entryPosition2, climbinPosition, guardEscapePoint;
    engine::Ref<engine::Transform> goInsidePos1, goInsidePos2, girlAfterClimbBegin, friendAfterClimbBegin;
    engine::Ref<engine::Transform> movegirl, moveFriend, doorEntryPosition, lookTarget, getObjectrotation;
    std::vector<engine::Ref<engine::Object>> outfits;  // the ghost costume, then her own clothes
    engine::Ref<engine::Object> door1, door2, closedSign;
    engine::Ref<engine::Transform> stoneRotate, movingStone;
    engine::Ref<engine::Object> clues;
    std::string ghostSound, clownSound, scarySound;

    static constexpr const char* kPlacement = "ghost_scare";
    static constexpr float kLeaveFailDelay = 0.2f;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void GhostOutfit();
    void ClimbWall();
    void PushStone();
    void Leave();
    void SetStageUI();

private:
    void GhostRewarded();
    void WearCostume(bool on);
    void VisitGrave();
    void AtTheGrave();
    void LookAtClues();
    engine::Routine GuardTalks();
    engine::Routine GhostScare();
    engine::Routine Climb();
    engine::Routine StoneOpens();
    engine::Routine LeaveFails();

    bool rewinding_ = false;
};
