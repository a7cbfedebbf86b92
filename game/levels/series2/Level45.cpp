/*
 * Plays the car-crash scene as timed coroutines: `Intro` runs by itself up to the first chat box,
 * and from there the player's button handlers choose the next step. Progress rests on fixed waits
 * rather than on walks or animations finishing, so changing one wait shifts what follows it. The
 * winning path calls `StageUI::EndStage` twice, in `FrankRunsOff` and `TheCall`, before
 * `GameLoop::LevelEnd`. The text keys begin with lv46, one ahead of the class number.
 */
#include "game/levels/series2/Level45.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/StageUI.h"

using LevelKit::HeadLook;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Say;
using LevelKit::SetActive;
using LevelKit::Text;
using LevelKit::TransformOf;

void Level45::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
    StartRoutine(Intro());
}

engine::Routine Level45::Intro() {
    Say(miaBubble, Text("lv46_1"), 0.5f);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(miaBubble);
    Say(frankBubble, Text("lv46_2"));
    co_await engine::WaitSeconds(2.5f);
    HideBubble(frankBubble);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::CrossFade(frank, "Flying Knee Punch Combo", 0.05f, 0, 0.1f);
    SetActive(carCrashCam, true);
    co_await engine::WaitSeconds(0.1f);
    if (crashAnim) crashAnim->Play();
    co_await engine::WaitSeconds(2.5f);
    // Frank is moved in one jump, 2.5 seconds after the crash clip starts and before
    // `afterCrashCam` comes on, so that step already finds him in place.
    if (frank) frank->transform().SetPosition({kAfterCrashX, kAfterCrashY, kAfterCrashZ});
    SetActive(afterCrashCam, true);
    co_await engine::WaitSeconds(1);
    SetActive(shockCam, true);
    co_await engine::WaitSeconds(1);
    if (myGirl) myGirl->Panic(nullptr);
    LevelKit::Show(chat1, 1.5f);
}

// Shared by both answers to `chat1`. Without `frank` it returns before the line is said, but the
// caller still starts its own routine, so the story goes on.
void Level45::FrankAnswers(const char* key) {
    if (!frank) return;
    frank->LookAt(TransformOf(myGirl), 0.25f);
    Say(frankBubble, Text(key), 0.5f);
    frank->TalkTo(nullptr);
    HeadLook(frank, myGirl);
}

void Level45::EscapeFromTheGuy() {
    Hide(chat1);
    FrankAnswers("lv46_3");
    if (myGirl) myGirl->MoveTo(escapeTarget.Get(), 1, false, 0.25f);
    StartRoutine(EscapeRoutine());
}

engine::Routine Level45::EscapeRoutine() {
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

void Level45::AskWhatHeDid() {
    Hide(chat1);
    FrankAnswers("lv46_4");
    StartRoutine(FrankRunsOff());
}

engine::Routine Level45::FrankRunsOff() {
    co_await engine::WaitSeconds(2.5f);
    if (frank) frank->MoveTo(escapeTarget2.Get(), 1, false, 0.25f);
    HideBubble(frankBubble, 0.5f);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(1);
    if (myGirl) {
        myGirl->LookAt(TransformOf(frank), 0.25f);
        myGirl->StopCryingEffects();
    }
    LevelKit::Show(chat2, 1);
}

void Level45::CallFriendAndTrack() {
    Hide(chat2);
    SetActive(endCam, true);
    SetActive(mobilePhone, true);
    LevelKit::CrossFade(myGirl, "Talking On Phone", 0.07f, 0, 0);
    Say(miaBubble, Text("lv46_5"), 3);
    StartRoutine(TheCall());
}

// From the choice to `LevelEnd` takes 5.5 + 0.75 + 2 + 1 = 9.25 seconds. Mia walks to
// `escapeTarget2`, the spot Frank ran to in `FrankRunsOff`.
engine::Routine Level45::TheCall() {
    co_await engine::WaitSeconds(5.5f);
    HideBubble(miaBubble, 0.5f);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(0.75f);
    Say(miaBubble, Text("lv46_6"));
    co_await engine::WaitSeconds(2);
    if (myGirl) myGirl->MoveTo(escapeTarget2.Get());
    HideBubble(miaBubble, 0.5f);
    co_await engine::WaitSeconds(1);
    GameLoop::LevelEnd();
}

void Level45::GoHomeAndRest() {
    Hide(chat2);
    if (myGirl) myGirl->MoveTo(escapeTarget2.Get());
    SetActive(endCam, true);
    // No failure is reported here: the script of the loaded scene calls `FailStage` and
    // `LevelFail` after its own short act.
    LevelKit::LoadAfterBlack(*this, canvasFade, 1.5f, kFailScene);
}

REFLECT(Level45, BASE(LevelBase),
        FIELDS(frank, miaBubble, frankBubble, chat1, chat2, carCrashCam, afterCrashCam, shockCam, endCam, escapeTarget,
               escapeTarget2, crashAnim, mobilePhone),
        METHODS(EscapeFromTheGuy, AskWhatHeDid, CallFriendAndTrack, GoHomeAndRest))
