#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Object;
class Transform;
}  // namespace engine
namespace QZGameBase {
class Bear;
}
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 14: a drive in which the boy asks to stop for a toilet break; refusing crashes the car.
// The trip story (the lost boy, the bear, the police call) or, with `useAsComebackScene`, the
// comeback story (the scare, the fall, the call for help, the date question).
class Level14 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 14;
    int stage = 0;
    int stageCount = 4;
    engine::Ref<CanvasFade> canvasFade;
    bool useAsComebackScene = false;
    engine::Ref<Human> maGirl;  // the trip story swaps in charSet2's heroine
    engine::Ref<Human> maBoy;
    engine::Ref<engine::Object> scaryChar;
    engine::Ref<QZGameBase::Bear> bear;
    engine::Ref<engine::Object> charSet1, charSet2;  // in the car; waiting at it (heroine, girlfriend)
    engine::Ref<SimpleCanvasGroupFade> randomBoyBubble, randomGirlBubble, maGirlBubble, helpBubble;
    std::string whatText;  // filled by the scene's localization
    engine::Ref<ChatBox> chat1, chat2, chat3, chat4;
    engine::Ref<engine::Object> carStopCamera, carStopCam2, carStopCam3, waitCam, searchCam, bearCam, bearSuccessCam,
        moveTogetherCam, scareCam, fallCam, helpCam, afterHelpCam, askDateCam;
    engine::Ref<engine::Transform> carPeeTarget, maBoyPeeBegin, maBoyTarget, maGirlPeeBegin, maGirlPeeTarget,
        friendGirlSearchMoveTarget, maGirlInnerWoodsBegin, maGirlInnerWoodsMoveTo, maGirlReturnBegin, maGirlReturnEnd,
        friendGirlReturnBegin, friendGirlReturnEnd, moveTogetherBoyBegin, moveTogetherBoyTarget,
        moveTogetherGirlBegin, moveTogetherGirlTarget, boyFallTarget, girlFallTarget, afterHelpGirlPos,
        afterHelpBoyPos;
    engine::Ref<engine::Transform> car, failGirlCar;  // each with a ClipAnimation
    engine::Ref<engine::Object> policeCar1, policeCar2, mobilePhone, callHelpScene;
    engine::Ref<engine::AudioSource> carEngineSound;  // its object carries an AudioController
    std::string carStopAudio, carCrashAudio;

    // Survive the reload of a retry; cleared by every run that is not one.
    static inline engine::ProcessStatic<bool> bearCatch{false};
    static inline engine::ProcessStatic<bool> dontIncreaseStageOnSearch{false};

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void OkGoPee();
    void NoYouCant();
    void SearchForHim();
    void LeaveHim();
    void RunFromBear();
    void ActDead();
    void CallPolice();
    void HelpHimOut();
    void CallForHelp();
    void IWOULDLOVETO();
    void NOILIKESOMEONEELSE();
    void MaGirlGoSearch();
    void ShouldYouCallPolice();
    void WaitForHim();
    void GetScaredFromSomeone();
    void BoySaved();
    void StopCarAndPee();
    void GoToForestToPee();
    void SetStageUI();
    void SetWhatText(const std::string& text) { whatText = text; }

private:
    engine::Routine Opening();
    engine::Routine StopCarAndPeeSteps();
    engine::Routine CrashSteps();
    engine::Routine WaitForHimSteps();
    engine::Routine SearchSteps();
    engine::Routine CrashAfterLeaving();
    engine::Routine CaughtSteps();
    engine::Routine PlayDeadSteps();
    engine::Routine PoliceQuestionBegins();
    engine::Routine PoliceSteps();
    engine::Routine ScareSteps();
    engine::Routine PullSteps();
    engine::Routine DateQuestionSteps();
    engine::Routine AcceptSteps();
    engine::Routine RefuseSteps();
    engine::Routine RewindStagesAfter(int frames, int stages);
    engine::Routine TripPoliceRewind();
    void TakeCharSet2Heroine();
    Human* Girlfriend() const;
    void MuteCarSound();
    void PlayCarClip(const engine::Ref<engine::Transform>& which, const char* clip);
    void BoyFell();
    void RemoveRandomStarts();
    void ShowAndOpen(const engine::Ref<ChatBox>& box, float fadeDelay, float openDelay);
};
