/*
 * Plays a two-choice scene as a chain of arrival callbacks and timed routines, with the stage row
 * kept in step. Start sends her to the waiting spot, and her arrival opens the first box. Its
 * stone answer leads through a second walk into SaveHomeless, which opens the second stage and its
 * box, while the dance ends in failure. A rewind skips the first half: Awake sets up the offer
 * itself and Start stops after building the stage row. Scene references may be empty, so direct
 * uses are checked first.
 */
#include "game/levels/series1/Level23.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Line;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::ShowBubble;
using LevelKit::ShowLine;
using LevelKit::Walk;

// The rewind entry: a retry after refusing the compass opens at the offer again. Its stage begin
// is reported now, while the passed-stage count still holds the failed stage.
void Level23::Awake() {
    // Awake and Start test the same flag and split the work between them, so a change to the
    // rewind entry has to keep both in agreement.
    if (!*GameLoop::Rewind) return;
    SetActive(compass, true);
    SetActive(leaveCam, true);
    LevelKit::PlaceAt(maGirl, nearHomeless);
    SaveHomeless();
    StartRoutine(CatchUpStageRow());
}

// Holds the stage-end call back to the end of the frame, which leaves room for Start to set up the
// row first.
engine::Routine Level23::CatchUpStageRow() {
    co_await engine::EndOfFrame();
    StageUI::EndStage(false, false);
}

// The row is needed on either entry, so it is built before the rewind check; the dog's opening
// below it belongs to a fresh start alone.
void Level23::Start() {
    LevelKit::SetUpStageRow(level, stage, stageCount);
    if (*GameLoop::Rewind) return;
    PlayDog("Barking_Attack");
    StageUI::BeginStage(false);
    ShowLine(maBoyBubble, Line::Alternative);
    ShowBubble(maBoyBubble, 0);
    if (maBoy) maBoy->GetHit();
    Walk(maGirl, maGirlWaitTarget, engine::Action(this, [this] { OnWaitTarget(); }));
}

// The box is given the same 1.5 that SwitchToSaveCam waits, so the two figures should change
// together.
void Level23::OnWaitTarget() {
    if (maGirl) maGirl->LookAround();
    Show(chat1, 1.5f);
    SetActive(dogattackcam, true);
    StartRoutine(SwitchToSaveCam());
}

engine::Routine Level23::SwitchToSaveCam() {
    co_await engine::WaitSeconds(1.5f);
    SetActive(dogattackcam, false);
    SetActive(saveCam, true);
}

// ---- stage 0: the dog ----

void Level23::ThrowRock() {
    // Only the start of the throw happens here; StoneThrow brings in the stone and the dog's
    // flight on its own clock.
    Hide(chat1);
    if (maGirl) maGirl->ThrowEvent();
    if (maBoy) maBoy->Thankful(nullptr);
    if (maGirl && maGirl->animator) maGirl->animator->CrossFade("Throw1", 0.04f);
    if (maGirl) maGirl->StopRunningAnims();
    StartRoutine(StoneThrow());
}

// Counted from the choice, the stone appears at 0.8 seconds, the dog flees and she sets off at
// 1.8, and the stage ends at 2.0. Her walk has to last longer than that final 0.2, because
// SaveHomeless begins the next stage on arrival.
engine::Routine Level23::StoneThrow() {
    co_await engine::WaitSeconds(0.8f);
    SetActive(stone, true);
    co_await engine::WaitSeconds(1);
    // The stage passes on time; the offer waits for her to reach him.
    Walk(maGirl, nearHomeless, engine::Action(this, [this] { SaveHomeless(); }));
    if (maBoy && maBoy->animator) maBoy->animator->SetTrigger("GetUp");
    SetActive(compass, true);
    HideBubble(maBoyBubble);
    PlayDog("Run_Scared");
    DogLooksAt(dogscared);
    if (dog && dogscared) engine::Tweens::Move(dog->transform(), dogscared->position(), 18);
    co_await engine::WaitSeconds(0.2f);
    StageUI::EndStage(true, false);
    SetActive(leaveCam, true);
}

// The dog turns now but stays where it is until DogChase has waited two seconds, which gives the
// dance its time.
void Level23::WeirdMove() {
    Hide(chat1);
    if (maGirl && maGirl->animator) maGirl->animator->CrossFade("Chicken Dance", 0.05f);
    DogLooksAt(dogattack);
    StartRoutine(DogChase());
}

engine::Routine Level23::DogChase() {
    co_await engine::WaitSeconds(2);
    SetActive(chasecamera, true);
    HideBubble(maGirlBubble);
    Hide(chat1);  // already going; harmless
    if (maGirl) maGirl->StopRunningAnims();
    PlayDog("Run_Threatening");
    if (dog && dogattack) engine::Tweens::Move(dog->transform(), dogattack->position(), 4);
    Walk(maGirl, magirlrunTarget, nullptr, 1);
    // Failure comes 0.4 seconds into a dog run that lasts 4, so it waits for neither runner to
    // arrive.
    co_await engine::WaitSeconds(0.4f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// ---- stage 1: the compass ----

void Level23::SaveHomeless() {
    // Reached from her arrival after the throw and from Awake on a rewind. Both callers switch on
    // the compass and leaveCam themselves, so a new caller must do that too.
    ShowLine(maBoyBubble, Line::Main);
    LevelKit::SetOffset(maBoyBubble, {0, 4.7f, 0});
    ShowBubble(maBoyBubble, 0);
    Show(chat2, 1);
    if (maBoy && maGirl) maBoy->TalkTo(&maGirl->transform());
    LevelKit::LookAtTo(maGirl, maBoy);
    StageUI::BeginStage(false);
}

void Level23::Takeit() {
    Hide(chat2);
    HideBubble(maBoyBubble);
    LevelKit::LookAtTo(maBoy, maGirl);
    if (maGirl && maGirl->animator) maGirl->animator->CrossFade("Picking Up Object", 0.05f);
    if (maBoy && maBoy->animator) maBoy->animator->CrossFade("Button Pushing", 0.05f);
    if (maBoy) maBoy->Happy();
    StartRoutine(TakeCompass());
}

// The compass changes hands after one second and the level ends 3.5 seconds after the choice,
// whether or not she has reached endTarget.
engine::Routine Level23::TakeCompass() {
    co_await engine::WaitSeconds(1);
    StageUI::EndStage(true, false);
    // Without her, her animator or a hand bone this is null; the compass then stays put and the
    // level still ends.
    engine::Transform* hand =
        maGirl && maGirl->animator ? maGirl->animator->GetBoneTransform(engine::HumanBodyBones::RightHand) : nullptr;
    if (compass && hand) {
        engine::Transform& c = compass->transform();
        // Read before the parent changes, since a local position is relative to the parent. A
        // compass at (0, 0.1, 0) under its old parent slides to (0, 0.1, 0) from the hand.
        const glm::vec3 before = c.localPosition;
        c.SetParent(hand, true);
        engine::Tweens::LocalMove(c, before, 0.25f);
    }
    co_await engine::WaitSeconds(2);
    Walk(maGirl, endTarget);
    co_await engine::WaitSeconds(0.5f);
    GameLoop::LevelEnd();
}

void Level23::Donttakeit() {
    Hide(chat2);
    HideBubble(maBoyBubble);
    if (maGirl && maBoyMeetTarget) maGirl->YellTo(maBoyMeetTarget.Get());
    StartRoutine(BoyCries());
}

// The refusal fails two seconds after the choice: half a second before his line, then 1.5 for the
// crying.
engine::Routine Level23::BoyCries() {
    co_await engine::WaitSeconds(0.5f);
    ShowLine(maBoyBubble, Line::SecondAlternative);
    ShowBubble(maBoyBubble, 0);
    if (maBoy) maBoy->Cry();
    co_await engine::WaitSeconds(1.5f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// Looks the animator up on each call, and does nothing when the dog or its animator is absent.
void Level23::PlayDog(const char* state) {
    if (auto* anim = dog ? dog->GetComponent<engine::Animator>() : nullptr) anim->Play(state);
}

void Level23::DogLooksAt(const engine::Ref<engine::Transform>& target) {
    if (dog && target) engine::Tweens::LookAt(dog->transform(), target->position(), kDogTurnSeconds);
}

// OPTIONAL repeats each reference in FIELDS and leaves out the three numbers; a reference added
// there needs a null check in the code.
REFLECT(Level23,
        FIELDS(level, stage, stageCount, maGirl, maBoy, dog, dogattack, dogscared, maGirlWaitTarget, magirlrunTarget,
               nearHomeless, maBoyMeetTarget, endTarget, stone, compass, maGirlBubble, maBoyBubble, chat1, chat2,
               dogattackcam, saveCam, leaveCam, chasecamera),
        OPTIONAL(maGirl, maBoy, dog, dogattack, dogscared, maGirlWaitTarget, magirlrunTarget, nearHomeless,
                 maBoyMeetTarget, endTarget, stone, compass, maGirlBubble, maBoyBubble, chat1, chat2, dogattackcam,
                 saveCam, leaveCam, chasecamera),
        METHODS(ThrowRock, WeirdMove, Takeit, Donttakeit, SaveHomeless))
