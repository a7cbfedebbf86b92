/*
 * Runs a seated talk of three questions, then a boat trip and an arrival scene. Each answer method
 * starts Answer, which shows the reply and hands over to Question for the next box or to Ending
 * after the third. No answer fails the level: the choice changes only the reply and the
 * tribesman's reaction. The tribesman's bubble is shared by the whole talk and is later moved to a
 * different character for the farewell.
 */
#include "game/levels/series2/Level36.h"

#include <glm/glm.hpp>

#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::Show;

void Level36::Start() {
    LevelBase::Start();
    // Opening waits before it does anything, so both characters are already told to sit by the
    // time the tribesman speaks.
    StartRoutine(Opening());
    if (indian) indian->LowerBodySit();
    if (myGirl) myGirl->LowerBodySit();
}

void Level36::TribesmanSays(const std::string& text) { LevelKit::Say(indianBubble, text); }

// Flips only the isActive flag. The component itself is enabled once, at the end of Opening, and
// stays enabled between questions.
void Level36::HerLookAt(bool on) {
    if (!myGirl) return;
    if (auto* look = myGirl->gameObject().GetComponent<HeadLookAt>()) look->isActive = on;
}

engine::Routine Level36::Opening() {
    co_await engine::WaitSeconds(1.5f);
    SetActive(indianCam, true);
    TribesmanSays(isItNiceText);
    co_await engine::WaitSeconds(1.5f);
    SetActive(indianCam, false);
    SetActive(girlCam, true);
    Show(chat1, 0.5f);
    if (myGirl)
        if (auto* look = myGirl->gameObject().GetComponent<HeadLookAt>()) look->SetEnabled(true);
}

// The six answers differ only in the data they pass. For example, Q1A1 closes chat1, makes the
// tribesman cry and goes on to the second question, while Q1A2 skips the crying but goes to the
// same place.
void Level36::Q1A1() { StartRoutine(Answer(chat1, Reaction::Cry, youSaidItGoodText, Next::SecondQuestion)); }
void Level36::Q1A2() { StartRoutine(Answer(chat1, Reaction::None, justLikeImagineText, Next::SecondQuestion)); }
void Level36::Q2A1() { StartRoutine(Answer(chat2, Reaction::None, noIdeaWhatFarmIsText, Next::ThirdQuestion)); }
void Level36::Q2A2() { StartRoutine(Answer(chat2, Reaction::None, noIdeaWhatGunIsText, Next::ThirdQuestion)); }
void Level36::Q3A1() { StartRoutine(Answer(chat3, Reaction::Yell, youIgnoredText, Next::Ending)); }
void Level36::Q3A2() { StartRoutine(Answer(chat3, Reaction::Cry, okText, Next::Ending)); }

// The box and the reply are taken by value so that the routine holds its own copies across the
// wait.
engine::Routine Level36::Answer(engine::Ref<ChatBox> box, Reaction reaction, std::string reply, Next next) {
    HideBubble(indianBubble);
    Hide(box);
    if (indian) {
        if (reaction == Reaction::Cry) indian->Cry();
        if (reaction == Reaction::Yell) indian->YellTo(nullptr);
    }
    // The gap separates hiding the bubble from speaking again, as the reply uses the same bubble.
    co_await engine::WaitSeconds(0.25f);
    TribesmanSays(reply);
    // The next routine is started, not awaited, so this one ends here. The reply stays readable
    // because Question and Ending both begin with a 2 second wait.
    switch (next) {
        case Next::SecondQuestion: StartRoutine(Question(howDoHuntText, chat2)); break;
        case Next::ThirdQuestion: StartRoutine(Question(weInventedFireText, chat3)); break;
        case Next::Ending: StartRoutine(Ending()); break;
    }
}

engine::Routine Level36::Question(std::string question, engine::Ref<ChatBox> box) {
    co_await engine::WaitSeconds(2);
    HerLookAt(false);
    HideBubble(indianBubble);
    co_await engine::WaitSeconds(0.5f);
    SetActive(girlCam, false);
    SetActive(indianCam, true);
    TribesmanSays(question);
    // Ends the crying or yelling that Answer may have started, so that the new question begins
    // from a neutral pose.
    if (indian) indian->StopRunningAnims();
    co_await engine::WaitSeconds(1.5f);
    SetActive(indianCam, false);
    SetActive(girlCam, true);
    Show(box, 0.5f);
    HerLookAt(true);
}

engine::Routine Level36::Ending() {
    // The stage is passed before the farewell plays, so the result does not depend on the boat
    // scene.
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2);
    HerLookAt(false);
    HideBubble(indianBubble);
    if (boatTween) boatTween->SetEnabled(true);
    SetActive(boatMoveCam, true);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::Say(miaBubble, finallyText);
    LevelKit::BlackThen(canvasFade, 5, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            if (boatTween)
                                if (engine::Transform* part = boatTween->transform().GetChild(0)) part->gameObject().SetActive(false);
                            SetActive(arriveCam, true);
                            SetActive(arriveCharSet, true);
                            if (arriveIndian) arriveIndian->SayHi(nullptr);
                            // The bubble is given its new speaker, text, offset and scale before
                            // it is shown, so it never appears in the old place. The scale is
                            // assigned outright, not multiplied with the old one.
                            if (indianBubble) {
                                if (auto* chat = indianBubble->gameObject().GetComponent<ChatBubble>()) {
                                    chat->target = arriveIndian ? &arriveIndian->transform() : nullptr;
                                    chat->SetText(thankYouText);
                                    chat->SetOffset(glm::vec3(-0.7f, 4.6f, 0.5f));
                                }
                                indianBubble->transform().localScale = glm::vec3(0.006f);
                            }
                            LevelKit::ShowBubble(indianBubble, 0.25f);
                            StartRoutine(Arrival());
                        }));
}

engine::Routine Level36::Arrival() {
    co_await engine::WaitSeconds(0.5f);
    if (arriveMia) arriveMia->SayHi(nullptr);
    co_await engine::WaitSeconds(3);
    SetActive(endCam, true);
    co_await engine::WaitSeconds(2);
    GameLoop::LevelEnd();
    // The routine carries on after LevelEnd, and a second later it clears the camera rig's look-at
    // target.
    co_await engine::WaitSeconds(1);
    if (endCam)
        if (auto* rig = endCam->GetComponent<engine::CameraRig>()) rig->lookAt = nullptr;
}

// The answer methods are not called from the C++ above, so their names here are what the scene's
// boxes depend on.
REFLECT(Level36, BASE(LevelBase),
        FIELDS(indian, arriveIndian, arriveMia, miaBubble, indianBubble, chat1, chat2, chat3, indianCam, girlCam,
               boatMoveCam, arriveCam, endCam, boatTween, arriveCharSet, isItNiceText, youSaidItGoodText,
               justLikeImagineText, howDoHuntText, noIdeaWhatFarmIsText, noIdeaWhatGunIsText, weInventedFireText,
               youIgnoredText, okText, finallyText, thankYouText),
        METHODS(Q1A1, Q1A2, Q2A1, Q2A2, Q3A1, Q3A2, SetIsItNiceText, SetYouSaidItGoodText, SetJustLikeImagineText,
                SetHowDoHuntText, SetNoIdeaWhatFarmIsText, SetNoIdeaWhatGunIsText, SetWeInventedFireText,
                SetYouIgnoredText, SetOkText, SetFinallyText, SetThankYouText))
