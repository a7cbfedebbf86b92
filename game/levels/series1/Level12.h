#pragma once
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
class HeadLookAt;
class Human;
class SimpleCanvasGroupFade;

// Level 12: bullies on the bus. Moving to another seat passes (resisting loses a fight); at the
// new seat asking the girl how passes, "I forgot" fails. A retry resumes at the new seat.
class Level12 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 12;
    int stage = 0;
    int stageCount = 2;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBox> chat1;  // move or resist
    engine::Ref<ChatBox> chat2;  // ask how, or "I forgot"
    engine::Ref<SimpleCanvasGroupFade> bullyBubble;
    engine::Ref<SimpleCanvasGroupFade> randomGirlBubble;  // its ChatBubble follows the girl
    engine::Ref<Human> maGirl;
    std::vector<engine::Ref<engine::Object>> bullies;  // inactive at first; the first one fights
    std::vector<engine::Ref<engine::Transform>> bulliesSitTargets;
    engine::Ref<engine::Transform> bus;  // its SimpleTween drives it in
    engine::Ref<engine::Object> busComingCam, busInsideCam, busSitCam, sitCam2, sitCam3, failcam;
    engine::Ref<engine::Transform> busMoveTarget, busBeginTarget, busInsideTarget, busSitTarget, getUpPos,
        newSitTarget, bullyCommonTarget;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void MoveToAnotherSit();
    void Resist();
    void ButHow();
    void NoIForgot();
    void SetStageUI();

private:
    engine::Routine Opening();
    void OnBoarded();
    void OnSeated();
    engine::Routine BulliesArrive();
    engine::Routine LeaveSeat();
    void SitNewPos();
    void SeatBully(size_t index);
    engine::Routine GirlTalks();
    engine::Routine Fight();
    engine::Routine GirlAnswers(bool asked);
    engine::Routine EndFirstStageSilently();
    void ParkBus();
    HeadLookAt* GirlLook() const;
    void ActivateBullies();

    bool chosen1_ = false, chosen2_ = false;
};
