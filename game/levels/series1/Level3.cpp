/*
 * Plays the two endings of the gate scene from methods the scene binds. Scene3Wink stores the door
 * target, closes the stage and starts the walk. It then either ends the level after a fixed delay
 * or, with ExtendedScenesEnabled, lets AskCourse halt both people and open a choice. SelectCourse
 * records the answer, and CourseChosen repeats the walk from the stored target and ends the level.
 * Scene3Kiss has its own short path to the fail screen.
 */
#include "game/levels/series1/Level3.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/BoundTransform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/CommonObjectActivator.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

namespace {
HeadLookAt* HeadOf(const engine::Ref<Human>& h) { return h ? h->gameObject().GetComponent<HeadLookAt>() : nullptr; }
}  // namespace

void Level3::Start() { LevelKit::BeginStages(level, stage, stageCount); }

void Level3::Scene3Wink(const engine::Boxed& target) {
    // Kept in a field because CourseChosen needs the same door again long after this call has
    // returned.
    classTarget = BoundTransform(target);
    StageUI::EndStage(true, false);
    if (HeadLookAt* head = HeadOf(activeHuman)) head->SetActive(false);
    WalkToClass(classTarget.Get());
    if (*RemoteConfig::ExtendedScenesEnabled) {
        StartRoutine(AskCourse());
    } else {
        if (classCam) classCam->ActivateWithVirtualCamera(2.5f);
        // Counts kPlainEndDelay from the wink, so the level ends 3 s later whether or not the
        // walks have arrived.
        StartRoutine(PlainEnd());
    }
}

// Her walk to the class door and on to her place, and his to the gate and on to his.
void Level3::WalkToClass(engine::Transform* first) {
    if (activeHuman && first) {
        // The second leg is ordered from the arrival callback, so the refs are tested again there.
        // winkOnReachEvent is attached after that second order, not for the stop at the door.
        // Without target3 the camera still stops following, but she goes no further.
        activeHuman->MoveTo(first, 0.5f, false, 0, engine::Action(this, [this] {
                                LevelKit::ClearActiveCameraFollow();
                                if (!activeHuman || !target3) return;
                                activeHuman->MoveTo(target3.Get(), 0.5f);
                                activeHuman->SetOnReachEvent(winkOnReachEvent);
                            }));
    }
    if (boyHuman && boyHumanTarget) {
        boyHuman->MoveTo(boyHumanTarget.Get(), 0.475f, false, 0, engine::Action(this, [this] {
                             if (boyHuman && target3boy) boyHuman->MoveTo(target3boy.Get(), 0.5f, false, 0, nullptr, 0.85f);
                         }));
    }
}

engine::Routine Level3::PlainEnd() {
    co_await engine::WaitSeconds(kPlainEndDelay);
    GameLoop::LevelEnd();
}

// Runs 3.5 s after the wink and ends with the choice on screen. From there the level goes on when
// SelectMath or SelectScience is called.
engine::Routine Level3::AskCourse() {
    co_await engine::WaitSeconds(kQuestionDelay);
    // Both must stand still before they are turned to each other, or the walk would carry on under
    // the question.
    if (activeHuman) activeHuman->StopMoving();
    if (boyHuman) boyHuman->StopMoving();
    HeadsLookAtEachOther(true);
    if (activeHuman && boyHuman) activeHuman->LookAt(&boyHuman->transform(), 0.25f);
    LevelKit::SetActive(boyAskCam, true);
    SetBubbleText(favCourseText);
    if (boyBubble)
        if (auto* bubble = boyBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetOffset({-0.3f, 4.6f, 0.4f});
    LevelKit::ShowBubble(boyBubble, 0.25f);
    LevelKit::Show(chat1, 1.25f);
}

// Switching on needs both people, since each head is aimed at the other's animator. Switching off
// treats each head alone, so one missing person does not leave the other's head turned.
void Level3::HeadsLookAtEachOther(bool on) {
    HeadLookAt* hers = HeadOf(activeHuman);
    HeadLookAt* his = HeadOf(boyHuman);
    if (!on) {
        if (hers) hers->SetActive(false);
        if (his) his->SetActive(false);
        return;
    }
    if (hers && boyHuman) hers->LookAtTo(boyHuman->animator.Get());
    if (his && activeHuman) his->LookAtTo(activeHuman->animator.Get());
}

void Level3::SetBubbleText(const std::string& text) {
    if (!boyBubble) return;
    if (auto* bubble = boyBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetText(text);
}

void Level3::SelectMath() { SelectCourse(true); }
void Level3::SelectScience() { SelectCourse(false); }

void Level3::SelectCourse(bool math) {
    IsMathFav = math;
    LevelKit::Hide(chat1);
    LevelKit::HideBubble(boyBubble);
    // Scene3Wink activates this camera on its plain branch, so the extended branch does it here,
    // once the question is answered.
    if (classCam) classCam->ActivateWithVirtualCamera(1);
    StartRoutine(CourseChosen());
}

// Measured from the choice: the reply shows at 0.25 s, the walk resumes at 1.25 s, the bubble
// hides at 2.25 s and the level ends at 3.25 s.
engine::Routine Level3::CourseChosen() {
    co_await engine::WaitSeconds(0.25f);
    SetBubbleText(mineTooText);
    LevelKit::ShowBubble(boyBubble, 0.25f);
    co_await engine::WaitSeconds(1);
    LevelKit::SetActive(boyAskCam, false);
    HeadsLookAtEachOther(false);
    // StopMoving ended the first walk, so both legs are ordered afresh, beginning with the door.
    WalkToClass(classTarget.Get());
    co_await engine::WaitSeconds(1);
    LevelKit::HideBubble(boyBubble);
    co_await engine::WaitSeconds(1);
    GameLoop::LevelEnd();
}

void Level3::Scene3Kiss() {
    if (activeHuman && boyHuman) activeHuman->LookAt(&boyHuman->transform(), 0.25f);
    if (boyHuman && outtaHereTarget) boyHuman->MoveTo(outtaHereTarget.Get(), 1, false, 2.5f);
    StartRoutine(BoyFlees());
}

// Measured from the kiss: the texts swap at 1 s, she cries at 1.5 s and the fail comes at 4.5 s.
engine::Routine Level3::BoyFlees() {
    co_await engine::WaitSeconds(1);
    LevelKit::SetActive(text1, false);
    LevelKit::SetActive(text2, true);
    co_await engine::WaitSeconds(0.5f);
    if (activeHuman) activeHuman->CryEffects();
    co_await engine::WaitSeconds(3);
    LevelKit::FailHere();
}

REFLECT(Level3,
        FIELDS(level, stage, stageCount, activeHuman, boyHuman, boyHumanTarget, target3, target3boy, outtaHereTarget,
               classTarget, classCam, boyAskCam, boyBubble, chat1, text1, text2, canvasFade, winkOnReachEvent,
               favCourseText, mineTooText),
        OPTIONAL(activeHuman, boyHuman, boyHumanTarget, target3, target3boy, outtaHereTarget, classTarget, classCam,
                 boyAskCam, boyBubble, chat1, text1, text2, canvasFade),
        METHODS(Scene3Wink, Scene3Kiss, SelectMath, SelectScience, SetFavCourseText, SetMineTooText))
