/*
 * Plays a one-choice scene that either fails or moves on to the next level. Start opens the stage
 * and runs Intro, which ends by showing the choice box. Going over sends Mia walking, and her
 * arrival starts the talk that ends in failure; waiting ends the stage as passed and plays the
 * walk to class. Both handlers first clear the box and the friend's bubble, which Intro left up.
 */
#include "game/levels/series2/Level43.h"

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

// Does not go through LevelBase::Start; it sets up the stage UI and begins the stage itself, in
// that order.
void Level43::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
    StartRoutine(Intro());
    HeadLook(myGirl, otherGirl);
    // The text keys in this level start with lv44, one above the level's own number.
    Say(miaChatBubble, Text("lv44_1"), 0.5f);
}

engine::Routine Level43::Intro() {
    co_await engine::WaitSeconds(2.5f);
    HideBubble(miaChatBubble);
    HeadLook(otherGirl, frank);
    SetActive(introCam, true);
    co_await engine::WaitSeconds(2.5f);
    SetActive(introCam, false);
    HeadLook(otherGirl, {});
    HeadLook(myGirl, frank);
    Say(otherGirlBubble, Text("lv44_2"));
    LevelKit::Show(chat1, 1.5f);
}

void Level43::GoMeetHim() {
    Hide(chat1);
    HideBubble(otherGirlBubble);
    SetActive(meetCam, true);
    // The talk waits for Mia to arrive, so the length of her walk does not matter.
    if (myGirl) myGirl->MoveTo(meetTargetMyGirl.Get(), engine::Action(this, [this] { Meeting(); }));
}

void Level43::Meeting() {
    // The stage has not ended: this reports its begin once more.
    StageUI::BeginStage(false);
    if (frank) frank->LookAt(TransformOf(myGirl), 0.5f);
    if (myGirl) myGirl->TalkTo(nullptr);
    Say(miaChatBubble, Text("lv44_3"), 0.75f);
    if (myGirl) myGirl->LookAt(TransformOf(frank), 0.5f);
    StartRoutine(GoMeetHimPart2());
}

engine::Routine Level43::GoMeetHimPart2() {
    co_await engine::WaitSeconds(3);
    HideBubble(miaChatBubble);
    if (myGirl) myGirl->StopRunningAnims();
    if (frank) frank->TalkTo(nullptr);
    Say(frankBubble, Text("lv44_6"), 0.25f);
    co_await engine::WaitSeconds(1.5f);
    if (myGirl) myGirl->Cry();
    co_await engine::WaitSeconds(1);
    if (myGirl) {
        // She runs off with no arrival callback. The failure follows 1.5 seconds later, wherever
        // she is by then.
        myGirl->MoveTo(girlCryAndRunTarget.Get(), 1, true);
        myGirl->CryEffects();
    }
    co_await engine::WaitSeconds(1.5f);
    LevelKit::FailHere();
}

void Level43::WaitForTheClass() {
    Hide(chat1);
    HideBubble(otherGirlBubble);
    StageUI::EndStage(true, false);
    StartRoutine(WaitingForClass());
}

engine::Routine Level43::WaitingForClass() {
    Say(miaChatBubble, Text("lv44_4"), 0.5f);
    co_await engine::WaitSeconds(3);
    HeadLook(myGirl, otherGirl);
    HideBubble(miaChatBubble);
    Say(otherGirlBubble, Text("lv44_5"));
    // Frank is switched off without a walk of his own, before the cut to waitCam; no later step
    // uses him.
    if (frank) frank->gameObject().SetActive(false);
    co_await engine::WaitSeconds(2);
    if (myGirl) myGirl->MoveTo(classTargetMyGirl.Get());
    co_await engine::WaitSeconds(0.25f);
    HideBubble(otherGirlBubble);
    if (otherGirl) otherGirl->MoveTo(classTargetOtherGirl.Get());
    SetActive(waitCam, true);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 3);
}

REFLECT(Level43, BASE(LevelBase),
        FIELDS(otherGirl, frank, miaChatBubble, otherGirlBubble, frankBubble, chat1, introCam, meetCam, waitCam,
               meetTargetMyGirl, girlCryAndRunTarget, classTargetMyGirl, classTargetOtherGirl),
        METHODS(GoMeetHim, WaitForTheClass))
