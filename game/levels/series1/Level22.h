#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Object;
class Rigidbody;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 22: the late date at the café. Leaving before he comes fails; giving him a chance leads
// to coffee, where freaking out (rewarded) or a gentle no both send him off; then the waiter
// brings the bill: washing the dishes passes, running away ends with the police.
class Level22 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 20;
    int stage = 0;
    int stageCount = 3;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> maGirl;
    engine::Ref<Human> maBoy;
    engine::Ref<Human> scaryChar;
    engine::Ref<Human> waiterChar;         // off until the waiter comes
    engine::Ref<engine::Object> policeMan;  // off until she runs
    engine::Ref<engine::Transform> maGirlWaitTarget, maGirlDontWaitTarget, maBoyMeetTarget, maGirlGoInside,
        maBoyGoInside, boyLeaveTarget, waiterCharTarget, washPoint, waiterComeFrom, waiterComeTo, escapePoint,
        escapeTarget;
    engine::Ref<engine::Transform> chair;  // his chair
    engine::Ref<engine::Transform> girlChair;
    engine::Ref<engine::Rigidbody> table;
    engine::Ref<engine::Object> flower;
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble, maBoyBubble, miaChatBubble2, boySorryBubble, waiterBoyBubble,
        policeChatBubble;
    std::string whereIsSheText;  // his line when she has gone, from the scene's texts
    engine::Ref<ChatBox> chat1;  // wait, or not
    engine::Ref<ChatBox> chat2;  // freak out, or a gentle no
    engine::Ref<ChatBox> chat3;  // wash the dishes, or run
    engine::Ref<engine::Object> leaveCam, meetCam, scaryCharCam, scaryCharCam2, coffeeTalkCam, coffeeTalkCam2,
        washCam, escapeCam;
    engine::Ref<engine::AudioSource> as1;  // outside, with an AudioController beside it
    engine::Ref<engine::AudioSource> as2;  // inside the café

    static constexpr const char* kFreakOutPlacement = "freak_out";
    static constexpr float kFailDelay = 1.5f;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void DontWait();
    void GiveChance();
    void SlapOrSth();
    void GentlySayNo();
    void WashDishes();
    void Escape();
    void Fail();

    // ---- steps the rewind reuses ----
    void ShowCoffeeTalk();
    void CoffeeTalk1Positions();
    void CoffeeTalk2Positions();
    void WaiterPart();
    void WaiterPart2();

private:
    void OnWaitTarget();
    void OnBoyFindsNobody();
    void OnBoyMeets();
    void GoInside();
    void InsideBlack();
    void FreakOut();
    void OnWaiterBack();
    void OnCaught();
    void CrossfadeToCafe();
    engine::Routine CatchUpStageRow(int passed);
    engine::Routine BoyCriesAlone();
    engine::Routine MeetTalk();
    engine::Routine ScaryStare();
    engine::Routine CoffeeTalkOpening();
    engine::Routine FreakOutScene();
    engine::Routine GentleNoScene();
    engine::Routine WaiterLook();
    engine::Routine WaiterArrives();
    engine::Routine WashEnding();
};
