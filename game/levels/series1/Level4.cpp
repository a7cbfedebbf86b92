/*
 * Runs the class as one question or two and turns the answers into a win or a fail. Opening shows
 * the math question directly or, with extended scenes, goes through Welcome, where IsMathFav from
 * Level3 picks the first subject. A right answer to that first subject leads to Praise and the
 * other question, while a right answer to the last one calls EndClass. EndClass and the wrong
 * answer both set answered_, and each answer handler tests it before doing anything.
 */
#include "game/levels/series1/Level4.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/BoundTransform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/levels/series1/Level3.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/CommonObjectActivator.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

namespace {
// The slump pose is given in fixed coordinates, so moving her seat in the scene means changing
// these too.
const glm::vec3 kSlumpTurn{0, 77, 0};
const glm::vec3 kSlumpPlace{-11.87f, 0.2f, -39.44f};
constexpr float kSlumpSeconds = 0.15f;
}  // namespace

void Level4::Start() {
    LevelKit::BeginStages(level, stage, stageCount);
    StartRoutine(Opening());
}

engine::Routine Level4::Opening() {
    co_await engine::WaitSeconds(kStartDelay);
    onStartEvent.Invoke();
    if (*RemoteConfig::ExtendedScenesEnabled) {
        StartRoutine(Welcome());
        co_return;
    }
    // The plain class: the bubble's own text asks the math question.
    LevelKit::Show(chat1, 2.5f);
    LevelKit::ShowBubble(teacherBubble, 0.25f);
    if (secCam) secCam->ActivateWithVirtualCamera(2.5f);
}

// The greeting stays up for 1.75 s and gets 0.25 s to leave, so the first question comes 2 s after
// it.
engine::Routine Level4::Welcome() {
    SetBubbleText(*Level3::IsMathFav ? welcomeToMathText : welcomeToScienceText);
    LevelKit::ShowBubble(teacherBubble, 0.25f);
    co_await engine::WaitSeconds(1.75f);
    LevelKit::HideBubble(teacherBubble);
    co_await engine::WaitSeconds(0.25f);
    AskQuestion(*Level3::IsMathFav);
}

void Level4::SecondPart() { StartRoutine(Praise()); }

engine::Routine Level4::Praise() {
    SetBubbleText(youAreGoodText);
    LevelKit::ShowBubble(teacherBubble, 0.25f);
    co_await engine::WaitSeconds(1.75f);
    LevelKit::HideBubble(teacherBubble);
    co_await engine::WaitSeconds(0.25f);
    // The negation picks the subject not yet asked: with IsMathFav true, math came first, so this
    // passes false and opens the science question in chat2.
    AskQuestion(!*Level3::IsMathFav);
}

// Sets the bubble's text before showing it, and opens the box that matches the subject. Welcome
// and Praise both use it, so the two must agree on which subject comes first.
void Level4::AskQuestion(bool math) {
    SetBubbleText(math ? mathQuestionText : scienceQuestionText);
    LevelKit::ShowBubble(teacherBubble, 0);
    LevelKit::Show(math ? chat1 : chat2, 1.5f);
    if (secCam) secCam->ActivateWithVirtualCamera(1.5f);
}

void Level4::SetBubbleText(const std::string& text) {
    if (!teacherBubble) return;
    if (auto* bubble = teacherBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetText(text);
}

void Level4::Scene4MathCorrect(const engine::Boxed& target) {
    if (answered_) return;
    // The camera is released after each right answer. AskQuestion activates it again if a second
    // question follows.
    if (secCam) secCam->DeactivateWithVirtualCamera(0);
    LevelKit::Hide(chat1);
    // Math is followed by another question just when it was asked first. With extended scenes and
    // IsMathFav false, science has already been answered, so this ends the class; in the plain
    // class math is the sole question.
    if (*RemoteConfig::ExtendedScenesEnabled && *Level3::IsMathFav) SecondPart();
    else EndClass(BoundTransform(target));
}

void Level4::Scene4ScienceCorrect(const engine::Boxed& target) {
    if (answered_) return;
    if (secCam) secCam->DeactivateWithVirtualCamera(0);
    LevelKit::Hide(chat2);
    // The mirror of the math case: with extended scenes and IsMathFav true, science was the second
    // question and the class ends; with it false, science was first and math still follows.
    if (!*RemoteConfig::ExtendedScenesEnabled || *Level3::IsMathFav) EndClass(BoundTransform(target));
    else SecondPart();
}

void Level4::EndClass(engine::Transform* target) {
    // Set first, because the scene stays up for another kBlackDelay seconds and a late press must
    // not end the class again or turn the win into a fail.
    answered_ = true;
    StageUI::EndStage(true, false);
    if (activeHuman) {
        // She sets off 2 s after the answer and the black follows at 4 s, which leaves about 2 s
        // of her walk in view.
        if (target) activeHuman->MoveTo(target, 0.5f, false, kWalkOutDelay);
        if (auto* head = activeHuman->gameObject().GetComponent<HeadLookAt>()) head->SetActive(false);
    }
    if (teacherBubble)
        if (auto* bubble = teacherBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetAlternativeText();
    LevelKit::ShowBubble(teacherBubble, 0);
    if (teacherCam) {
        teacherCam->gameObject().SetActive(true);
        teacherCam->DeactivateWithObject(2);
    }
    if (moveCam) moveCam->ActivateWithVirtualCamera(2);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, kBlackDelay);
}

void Level4::Scene4MathIncorrect(const engine::Boxed&) {
    // Whichever box asked, it goes at once: a second press must not fail (and cost) twice.
    if (answered_) return;
    answered_ = true;
    LevelKit::Hide(chat1);
    LevelKit::Hide(chat2);
    if (activeHuman) {
        engine::Transform& her = activeHuman->transform();
        // Turn and move share one delay and length, so they finish together at 0.65 s, before
        // WrongAnswer stops her animations at 1 s.
        engine::Tweens::Rotate(her, kSlumpTurn, kSlumpSeconds).SetDelay(0.5f);
        engine::Tweens::Move(her, kSlumpPlace, kSlumpSeconds).SetDelay(0.5f);
    }
    StartRoutine(WrongAnswer());
}

// Her animations stop at 1 s, the crying starts at 2 s and the fail comes at 3 s. StopRunningAnims
// goes before Cry so that it does not cut the crying off.
engine::Routine Level4::WrongAnswer() {
    co_await engine::WaitSeconds(1);
    if (activeHuman) activeHuman->StopRunningAnims();
    co_await engine::WaitSeconds(1);
    if (activeHuman) activeHuman->Cry();
    co_await engine::WaitSeconds(1);
    LevelKit::FailHere();
}

REFLECT(Level4,
        FIELDS(level, stage, stageCount, activeHuman, secCam, teacherCam, moveCam, canvasFade, teacherBubble, chat1,
               chat2, onStartEvent, welcomeToMathText, welcomeToScienceText, mathQuestionText, scienceQuestionText,
               youAreGoodText),
        OPTIONAL(activeHuman, secCam, teacherCam, moveCam, canvasFade, teacherBubble, chat1, chat2),
        METHODS(Scene4MathCorrect, Scene4ScienceCorrect, Scene4MathIncorrect, SecondPart, SetWelcomeToMathText,
                SetWelcomeToScienceText, SetMathQuestionText, SetScienceQuestionText, SetYouAreGoodText))
