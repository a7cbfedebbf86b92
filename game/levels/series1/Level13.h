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

// Level 13: a prank on the ex (toilet paper, rewarded, or the bell), then a boy in a car: telling
// him it is none of his business passes, and so does accepting his ride. A retry resumes at the
// start of the stage that failed.
class Level13 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 13;
    int stage = 0;  // the rewind entries count the stages from 0
    int stageCount = 3;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBox> chat1, chat2, chat3;  // the prank, the answer to the boy, the ride
    engine::Ref<SimpleCanvasGroupFade> randomGirlBubble, boyBubble, dumelBubble;
    engine::Ref<Human> maGirl, friendGirl, boyHuman, oldBadBoy;
    engine::Ref<engine::Object> camera1, camera2, camera3, camera4, cameraRun, ringCam, oldBadBoyCryCam,
        part2camera, carCamera, failCam, hellNoCam;
    engine::Ref<engine::Transform> maGirlTarget, friendGirlTarget, maGirlTarget2, friendGirlTarget2, maGirlTarget3,
        friendGirlTarget3, girlRingBegin, friendRingBegin, maGirlRingEnd, maGirlBeginPos, friendGirlBeginPos,
        maGirlRunEndPos, friendGirlRunEndPos, maGirlCarTarget, friendGirlCarTarget, oldBadBoyTarget;
    engine::Ref<engine::Object> toiletPapers;
    engine::Ref<engine::Object> girlToiletPaper, friendToiletPaper;  // inactive templates
    engine::Ref<engine::Transform> girlPaperTarget, friendPaperTarget;
    engine::Ref<SimpleTween> doorTween;
    engine::Ref<engine::Object> car;  // its second SimpleTween drives it away

    static constexpr const char* kPrankPlacement = "tp_house";

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void TPHouseRewardedTry();
    void RingTheBell();
    void SayWhatWeDid();
    void SayNoneOfYourBusiness();
    void LetsGo();
    void HellNo();
    void ThrowPaper();
    void ThrowPaperFriend();
    void TalkToMaGirl();
    void RingRun();
    void SetStageUI();

private:
    engine::Routine Opening();
    engine::Routine CameraAtFrameEnd();
    void FriendArrived();
    void TPHouse();
    engine::Routine AfterThrow();
    void Throw(const engine::Ref<engine::Object>& roll, const engine::Ref<engine::Transform>& target);
    void AtTheBell();
    void RingRunBlack();
    void Run();
    engine::Routine ExComesOut();
    void ScenePart2Start();
    engine::Routine BoyStops();
    engine::Routine BoyDrivesOff();
    engine::Routine NoneOfHisBusiness();
    void ScenePart3Start();
    void HellNoBlack();
    engine::Routine LeftAlone();
    engine::Routine EndStagesSilently(int count);
    void DriveCarAway();
    void BothLookAtBoy();

    bool chosen1_ = false, chosen2_ = false, chosen3_ = false;
};
