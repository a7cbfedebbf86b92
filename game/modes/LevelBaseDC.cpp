/*
 * Runs the dress choice of a level: it shows the selection canvas, passes the pick to
 * CharacterSetter and closes the canvas again. Begin makes this level the active one, and the bus
 * handlers for hiding and reopening check that, since several levels can hear the same event.
 * correctSelection carries the outcome of the pick to SelectionEnd and to the return after a
 * Resurrect event. TutorialBegin adds a slow motion lesson on top, and each way out of it passes
 * through EndTutorial, with normal speed restored by the caller.
 */
#include "game/modes/LevelBaseDC.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "framework/TimeControl.h"
#include "game/characters/CharSetTiming.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HumanDressCode.h"
#include "game/characters/MoveToCatchWithAnim.h"
#include "game/characters/OtherHuman.h"
#include "game/characters/VirtualCameraController.h"
#include "game/characters/WaypointFollower.h"
#include "game/modes/DC_TutorialControl.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"

REFLECT(LevelBaseDC, BASE(QZGameBase::ScriptBase), FIELDS(canvasSelectionSet, canvasSelectionEndPoint),
        OPTIONAL(canvasSelectionSet, canvasSelectionEndPoint),
        METHODS(Begin, SelectionEnd, SelectCorrectChar, SelectWrongChar, ShowSelectionSet, HideSelectionSet,
                ShowSelectionSetIfIncorrectChar, HideTutorial))

using QZGameBase::EventName;
using QZGameBase::TimeControl;

namespace {
// Holds a count of finished tutorials, not a flag.
const char* const kTutorialsDone = "DC_Tut_Completed";
constexpr float kTutorialScale = 0.01f;

VirtualCameraController* Cameras() { return VirtualCameraController::Instance->Get(); }
}  // namespace

// ---- the heroine ----

engine::Object* LevelBaseDC::Character() { return CharacterSetter::CurrentChar->Get(); }

// Looked up on each call because the current character can change with a pick; null when there is
// none.
engine::Animator* LevelBaseDC::CharacterAnimator() {
    engine::Object* c = Character();
    return c ? c->GetComponent<engine::Animator>() : nullptr;
}

QZGameBase::HumanDressCode* LevelBaseDC::CharacterBody() {
    engine::Object* c = Character();
    return c ? c->GetComponent<QZGameBase::HumanDressCode>() : nullptr;
}

QZGameBase::WaypointFollower* LevelBaseDC::CharacterFollower() {
    engine::Object* c = Character();
    return c ? c->GetComponent<QZGameBase::WaypointFollower>() : nullptr;
}

// While she rides, the follower no longer turns her and her animation's root motion no longer
// moves her, so neither works against what carries her. Call it with false afterwards to give both
// back.
void LevelBaseDC::SetRiding(bool riding) {
    if (auto* follower = CharacterFollower()) follower->isLookAtEnabled = !riding;
    if (auto* animator = CharacterAnimator()) animator->applyRootMotion = !riding;
}

void LevelBaseDC::CrossFadeCharacter(const char* state, float normalizedDuration) {
    if (auto* animator = CharacterAnimator()) animator->CrossFade(state, normalizedDuration, 0);
}

// ---- bystanders ----

void LevelBaseDC::Admire(const engine::Ref<engine::Object>& person, float heartDelay) {
    // Each reaction is optional: a bystander without one of these components simply skips it.
    engine::Object* p = person.Get();
    if (!p) return;
    if (auto* other = p->GetComponent<QZGameBase::OtherHuman>()) other->HeartPFXPlay(heartDelay);
    if (auto* look = p->GetComponent<HeadLookAt>()) look->LookAtTo(CharacterAnimator());
    if (auto* catcher = p->GetComponent<QZGameBase::MoveToCatchWithAnim>()) catcher->CatchAuto();
}

void LevelBaseDC::Disbelief(const engine::Ref<QZGameBase::OtherHuman>& person) {
    if (auto* p = person.Get()) p->Disbelief();
}

void LevelBaseDC::Hearts(const engine::Ref<QZGameBase::OtherHuman>& person, float delay) {
    if (auto* p = person.Get()) p->HeartPFXPlay(delay);
}

// ---- the choice ----

CharSetTiming* LevelBaseDC::Timing() const {
    engine::Object* canvas = canvasSelectionSet.Get();
    return canvas ? canvas->GetComponent<CharSetTiming>() : nullptr;
}

void LevelBaseDC::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::HideSelectionSet, BUS_LISTENER(HideSelectionSet));
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(HideSelectionSet));
    AddEvent(EventName::Resurrect, BUS_LISTENER(ShowSelectionSetIfIncorrectChar));
}

void LevelBaseDC::OnDisable() {
    // A location unloaded in slow motion must not leave the game crawling.
    if (tutorialRunning_) {
        // Ended as not completed, so the lesson does not count. This comes before the base class's
        // OnDisable, while the handlers are still registered.
        EndTutorial(false);
        TimeControl::SetImmediately(1.0f, true);
    }
    ScriptBase::OnDisable();
}

void LevelBaseDC::Begin() {
    // The end point is handed over before the canvas is shown, so its timing already aims at this
    // level's own target.
    if (canvasSelectionEndPoint)
        if (CharSetTiming* timing = Timing()) timing->target = canvasSelectionEndPoint;
    // Must be set before anything can ask to hide the canvas, because HideSelectionSet ignores
    // levels that are not active.
    ActiveLevel = engine::Ref<LevelBaseDC>(this);
    ShowSelectionSet();
}

void LevelBaseDC::ShowSelectionSet(const engine::Boxed&) {
    if (auto* cams = Cameras()) cams->EnableSelectionCam();
    // Forgets the click of an earlier choice before the options can be seen.
    CharacterSetter::CharacterOptionClicked = false;
    engine::Object* canvas = canvasSelectionSet.Get();
    if (!canvas) {
        engine::Log::Error(DebugPath() + ": no selection set to show");
        return;
    }
    canvas->SetActive(true);
    if (auto* fade = canvas->GetComponent<SimpleCanvasGroupFade>()) fade->SimpleFadeTo1Fixed(0);
}

void LevelBaseDC::HideSelectionSet(const engine::Boxed&) {
    // Every enabled level gets this event, but only the active one may close its canvas.
    if (ActiveLevel->Get() != this) return;
    engine::Object* canvas = canvasSelectionSet.Get();
    // A canvas already hidden is left alone, so the event may follow a direct call from one of the
    // Select methods.
    if (!canvas || !canvas->activeInHierarchy()) return;
    // Input stops at once, so a second press during the fade cannot pick again.
    if (auto* fade = canvas->GetComponent<SimpleCanvasGroupFade>()) fade->SimpleFadeTo0WithClick(0.25f);
    else canvas->SetActive(false);
}

void LevelBaseDC::ShowSelectionSetIfIncorrectChar(const engine::Boxed&) {
    // Reopens the choice after a Resurrect event only if the last pick was wrong; a run lost after
    // a right pick does not ask again.
    if (ActiveLevel->Get() == this && !correctSelection) ShowSelectionSet();
}

void LevelBaseDC::SelectCorrectChar(int index) {
    // Set before the character changes, so that a SelectionEnd that follows finds the right
    // outcome.
    correctSelection = true;
    if (CharacterSetter* setter = CharacterSetter::Instance->Get()) setter->SetCharacter(index);
    HideSelectionSet();
}

void LevelBaseDC::SelectWrongChar(int index) {
    // Has to come before SelectionEnd, which returns early while an older correct pick is still
    // recorded and would then skip the bad walking.
    correctSelection = false;
    SelectionEnd();
    if (CharacterSetter* setter = CharacterSetter::Instance->Get()) {
        setter->SetCharacter(index);
        setter->FalseSelection();
    }
    HideSelectionSet();
}

void LevelBaseDC::SelectionEnd() {
    // The camera is released for either outcome; only the part below is for a wrong pick.
    if (auto* cams = Cameras()) cams->DisableSelectionCam();
    if (correctSelection) return;
    if (CharSetTiming* timing = Timing()) timing->InvokeIfBadWalking();
}

// ---- the selection tutorial ----

void LevelBaseDC::TutorialBegin(bool leftHint, const engine::Ref<ChatBubble>& bubble) {
    // The qualified call runs this class's Begin, even when a derived level has its own Begin that
    // leads here.
    LevelBaseDC::Begin();
    // Counts 0 and 1 still show the lesson, so it stops once it has been completed twice. Without
    // a TimeControl the choice goes on at normal speed.
    if (engine::Prefs::GetInt(kTutorialsDone, 0) > 1 || !TimeControl::Instance()) return;
    tutorialRunning_ = true;
    tutorialBubble_ = bubble;
    // These three handlers live only as long as the lesson; EndTutorial removes the same three, so
    // keep both lists in step.
    AddEvent(EventName::CharacterSetDC, BUS_LISTENER(HideTutorial));
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(RunOver));
    AddEvent(EventName::ArcadeEnd, BUS_LISTENER(RunOver));
    // At a scale of 0.01 one second of game time lasts 100 real seconds, which leaves the player
    // time to choose.
    TimeControl::SmoothChangeTimeScale(kTutorialScale, 1, TimeControl::ControlType::Immediate, true, 0);
    if (engine::Object* canvas = canvasSelectionSet.Get())
        if (auto* hints = canvas->GetComponent<DC_TutorialControl>()) {
            if (leftHint) hints->LeftTut(true);
            else hints->RightTut(true);
        }
    if (ChatBubble* b = bubble.Get()) {
        b->gameObject().SetActive(true);
        // The bubble gets the heroine as its target before it is shown; without a character it
        // keeps the one it had.
        if (engine::Object* c = Character()) b->target = &c->transform();
        b->Show(0);
    }
}

// Reached when a character has been set during the lesson: this is the one way out that counts as
// completed, and speed returns through a smooth change.
void LevelBaseDC::HideTutorial(const engine::Boxed&) {
    if (!tutorialRunning_) return;
    EndTutorial(true);
    TimeControl::SmoothChangeTimeScale(1, 8, TimeControl::ControlType::Immediate, true, 0);
}

// The run ended before a pick, so nothing is counted and the lesson comes back next time. Normal
// speed returns at once, not gradually.
void LevelBaseDC::RunOver(const engine::Boxed&) {
    if (!tutorialRunning_) return;
    EndTutorial(false);
    TimeControl::SetImmediately(1.0f, true);
}

void LevelBaseDC::EndTutorial(bool completed) {
    // Cleared first, so another ending that arrives meanwhile finds no lesson running and does not
    // count it twice.
    tutorialRunning_ = false;
    RemoveEvent(EventName::CharacterSetDC, BUS_LISTENER(HideTutorial));
    RemoveEvent(EventName::ArcadeFail, BUS_LISTENER(RunOver));
    RemoveEvent(EventName::ArcadeEnd, BUS_LISTENER(RunOver));
    if (completed) engine::Prefs::SetInt(kTutorialsDone, engine::Prefs::GetInt(kTutorialsDone, 0) + 1);
    if (engine::Object* canvas = canvasSelectionSet.Get())
        if (auto* hints = canvas->GetComponent<DC_TutorialControl>()) {
            // Both sides are switched off, so which hint was shown need not be remembered.
            hints->LeftTut(false);
            hints->RightTut(false);
        }
    if (ChatBubble* b = tutorialBubble_.Get()) b->Hide(0);
    // Dropped after hiding, so a later lesson cannot reach this one's bubble.
    tutorialBubble_.Reset();
}
