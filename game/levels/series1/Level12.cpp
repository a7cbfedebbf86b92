/*
 * Runs a two-stage bus scene in which each stage ends in a choice. A normal run goes from Opening
 * through OnBoarded and OnSeated, with fades to black covering the jumps in position, until
 * BulliesArrive shows the first chat. Moving seats leads to SitNewPos, which starts the second
 * stage and, through GirlTalks, the second chat; resisting leads to Fight and failure. On a
 * rewind, Awake enters at SitNewPos directly and Opening only sets up the stage row. The flags
 * chosen1_ and chosen2_ let one answer through per chat.
 */
#include "game/levels/series1/Level12.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"
#include "services/Core/Core.h"

using LevelKit::SetActive;

namespace {

constexpr float kBubbleFade = 0.25f;

void In(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo1(kBubbleFade);
}
void Out(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo0(kBubbleFade);
}

// Position and Euler angles from a point.
void PlaceAt(engine::Transform& who, const engine::Ref<engine::Transform>& at) {
    if (!at) return;
    who.SetPosition(at->position());
    who.SetEulerAngles(at->eulerAngles());
}

}  // namespace

void Level12::Awake() {
    if (!*GameLoop::Rewind) return;
    // Park first: PlaceAt copies a seat's position once, so any seat that moves with the bus must
    // already be at its final place when SitNewPos runs.
    ParkBus();
    SitNewPos();
    StartRoutine(EndFirstStageSilently());
}

// The retry opens with the bus already stopped: its drive-in is switched off and its running
// tweens killed, so nothing drags it along its path whichever woke first.
void Level12::ParkBus() {
    if (!bus) return;
    if (auto* drive = bus->gameObject().GetComponent<SimpleTween>()) {
        drive->SetEnabled(false);
        drive->StopAllRoutines();
        // Jumps to the point where the drive-in would have finished, since stopping it alone would
        // leave the bus partway.
        if (drive->end) bus->SetPosition(drive->end->position());
    }
    engine::Tweens::KillTarget(bus.Get());
}

// Awake comes before Start, which sets up the stage row, so closing the first stage is put off to
// the end of the frame.
engine::Routine Level12::EndFirstStageSilently() {
    co_await engine::EndOfFrame();
    StageUI::EndStage(false, false);
}

void Level12::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

void Level12::Start() { StartRoutine(Opening()); }

engine::Routine Level12::Opening() {
    SetStageUI();
    // Awake has already begun the second stage on a rewind, so the boarding scene and the first
    // BeginStage must not run.
    if (*GameLoop::Rewind) co_return;
    StageUI::BeginStage(true);
    co_await engine::WaitSeconds(0.5f);
    SetActive(busComingCam, true);
    co_await engine::WaitSeconds(0.6f);
    // Nothing waits for this walk to finish. The fade's callback moves the scene on, and OnBoarded
    // places her at busBeginTarget however far she got.
    if (maGirl && busMoveTarget) maGirl->MoveTo(busMoveTarget.Get());
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] { OnBoarded(); }));
}

void Level12::OnBoarded() {
    if (maGirl) PlaceAt(maGirl->transform(), busBeginTarget);
    if (canvasFade) canvasFade->FadeToClear();
    if (maGirl && busInsideTarget) maGirl->MoveTo(busInsideTarget.Get());
    SetActive(busInsideCam, true);
    LevelKit::BlackThen(canvasFade, 0.75f, engine::Action(this, [this] { OnSeated(); }));
}

void Level12::OnSeated() {
    SetActive(busComingCam, false);
    SetActive(busInsideCam, false);
    SetActive(busSitCam, true);
    if (maGirl) {
        // The walk to busInsideTarget may still be under way; stopping it before seating her keeps
        // it from carrying her off the seat.
        maGirl->StopMoving();
        maGirl->Sit(true);
        PlaceAt(maGirl->transform(), busSitTarget);
    }
    if (canvasFade) canvasFade->FadeToClear();
    ActivateBullies();
    StartRoutine(BulliesArrive());
}

void Level12::ActivateBullies() {
    for (const auto& bully : bullies) SetActive(bully, true);
}

engine::Routine Level12::BulliesArrive() {
    co_await engine::WaitSeconds(0.9f);
    In(bullyBubble);
    co_await engine::WaitSeconds(1);
    LevelKit::Show(chat1, 0);
}

void Level12::MoveToAnotherSit() {
    if (chosen1_) return;
    chosen1_ = true;
    StageUI::EndStage(true, false);
    LevelKit::Hide(chat1);
    StartRoutine(LeaveSeat());
}

engine::Routine Level12::LeaveSeat() {
    co_await engine::WaitSeconds(0.25f);
    Out(bullyBubble);
    // With no girl or no getUpPos there is no arrival to wait for, so the second stage starts at
    // once.
    if (maGirl && getUpPos) maGirl->MoveTo(getUpPos.Get(), engine::Action(this, [this] { SitNewPos(); }));
    else SitNewPos();
}

// Reached both from LeaveSeat and from Awake on a rewind. The rewind skips OnSeated, so the
// bullies and the seat camera are switched on again here; on a normal run they are already on.
void Level12::SitNewPos() {
    StageUI::BeginStage(false);
    ActivateBullies();
    SetActive(busSitCam, true);
    if (maGirl) {
        maGirl->Sit(true);
        PlaceAt(maGirl->transform(), newSitTarget);
    }
    if (bulliesSitTargets.size() < bullies.size())
        engine::Log::Warning("Level12: " + std::to_string(bullies.size()) + " bullies but only " +
                             std::to_string(bulliesSitTargets.size()) + " seats; the others stay standing");
    for (size_t i = 0; i < bullies.size(); ++i) {
        Human* bully = LevelKit::On<Human>(bullies[i]);
        if (!bully) continue;
        // Seats pair with bullies by index, and an empty seat ref counts as no seat. With three
        // bullies and two filled seats, index 2 gives false, so that bully walks to the common
        // point and stays there.
        const bool seated = i < bulliesSitTargets.size() && bulliesSitTargets[i];
        // Without a common point there is no walk: bullies with a seat are put on it immediately
        // and the others stay where they are.
        if (!bullyCommonTarget) {
            if (seated) SeatBully(i);
            continue;
        }
        bully->MoveTo(bullyCommonTarget.Get(), engine::Action(this, [this, i, seated] {
                          if (!seated) return;
                          // Looked up again by index because this runs after the first walk, when
                          // the pointer from the loop may be out of date.
                          Human* b = LevelKit::On<Human>(bullies[i]);
                          if (b) b->MoveTo(bulliesSitTargets[i].Get(), engine::Action(this, [this, i] { SeatBully(i); }));
                      }));
    }
    StartRoutine(GirlTalks());
}

void Level12::SeatBully(size_t index) {
    if (index >= bullies.size() || index >= bulliesSitTargets.size()) return;
    Human* bully = LevelKit::On<Human>(bullies[index]);
    const auto& seat = bulliesSitTargets[index];
    if (!bully || !seat) return;
    bully->StopMoving();
    bully->Sit(true);
    // Only the position is copied, so unlike PlaceAt this keeps the direction the bully is facing.
    bully->transform().SetPosition(seat->position());
}

// Finds the girl through her bubble: starts at the transform the bubble text follows and climbs
// the parents until one has a HeadLookAt. Returns null when there is no text, no target or no such
// component, so callers must check.
HeadLookAt* Level12::GirlLook() const {
    ChatBubble* text = LevelKit::TextOf(randomGirlBubble);
    for (engine::Transform* t = text ? text->target.Get() : nullptr; t; t = t->parent())
        if (auto* look = t->gameObject().GetComponent<HeadLookAt>()) return look;
    return nullptr;
}

engine::Routine Level12::GirlTalks() {
    co_await engine::WaitSeconds(0.5f);
    SetActive(sitCam2, true);
    co_await engine::WaitSeconds(0.5f);
    SetActive(sitCam3, true);
    co_await engine::WaitSeconds(0.5f);
    In(randomGirlBubble);
    HeadLookAt* girl = GirlLook();
    if (girl) {
        girl->maxWeight = 0.7f;
        girl->LookAtTo(maGirl ? maGirl->animator.Get() : nullptr);
    }
    co_await engine::WaitSeconds(1);
    LevelKit::Show(chat2, 0);
    if (auto* look = LevelKit::On<HeadLookAt>(maGirl)) {
        look->maxWeight = 0.4f;
        if (girl) look->LookAtTo(girl->gameObject().GetComponent<engine::Animator>());
    }
}

// Shares chosen1_ with MoveToAnotherSit, so the first answer wins. EndStage is not called here
// because Fight closes the stage with FailStage.
void Level12::Resist() {
    if (chosen1_) return;
    chosen1_ = true;
    Out(bullyBubble);
    LevelKit::Hide(chat1);
    StartRoutine(Fight());
}

engine::Routine Level12::Fight() {
    // Just longer than the 0.25 s fade started in Resist, so the text is swapped after the bubble
    // has gone.
    co_await engine::WaitSeconds(0.251f);
    if (auto* text = LevelKit::TextOf(bullyBubble)) text->SetAlternativeText();
    In(bullyBubble);
    co_await engine::WaitSeconds(0.85f);
    Human* first = bullies.empty() ? nullptr : LevelKit::On<Human>(bullies.front());
    if (*RemoteConfig::SoftFightEnabled) {
        if (maGirl) {
            if (first) maGirl->LookAt(&first->transform(), 0.25f);
            maGirl->Kick(true);
            if (maGirl->animator) maGirl->animator->CrossFade("GirlFight", 0.05f);
            // A position in her parent's local space, so it fits only this scene's layout and must
            // change if she is moved under another parent.
            engine::Tweens::LocalMove(maGirl->transform(), {-1.68f, 2.479f, -38.9f}, 0.1f);
        }
        if (first) first->Kick(true);
    } else if (first) {
        first->Punch(nullptr);
    }
    co_await engine::WaitSeconds(0.15f);
    Out(bullyBubble);
    SetActive(failcam, true);
    // Her reaction comes about 0.19 s after the blow starts: 0.15 s before the camera change and
    // 0.04 s after it.
    co_await engine::WaitSeconds(0.04f);
    if (maGirl) maGirl->GetHit();
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level12::ButHow() {
    if (chosen2_) return;
    chosen2_ = true;
    StageUI::EndStage(true, false);
    LevelKit::Hide(chat2);
    Out(randomGirlBubble);
    StartRoutine(GirlAnswers(true));
}

void Level12::NoIForgot() {
    if (chosen2_) return;
    chosen2_ = true;
    Out(randomGirlBubble);
    LevelKit::Hide(chat2);
    StartRoutine(GirlAnswers(false));
}

// Plays the reply to both answers. The 0.26 s wait outlasts the 0.25 s fade-out, so the new text
// is set on a hidden bubble. Either ending comes about 1.76 s after the choice: 0.26 + 1.5 on a
// pass, 0.26 + 0.5 + 1 on a failure.
engine::Routine Level12::GirlAnswers(bool asked) {
    co_await engine::WaitSeconds(0.26f);
    if (auto* text = LevelKit::TextOf(randomGirlBubble))
        text->SetText(Core::Localization().GetString(asked ? "lv12_d2_friend_3" : "lv12_d2_friend_2"));
    In(randomGirlBubble);
    if (asked) {
        co_await engine::WaitSeconds(1.5f);
        Out(randomGirlBubble);
        GameLoop::LevelEnd();
        // Leaves here so that a pass does not run on into the crying and FailStage below.
        co_return;
    }
    if (HeadLookAt* girl = GirlLook()) girl->isActive = false;
    co_await engine::WaitSeconds(0.5f);
    if (maGirl) maGirl->CryEffects();
    co_await engine::WaitSeconds(1);
    Out(randomGirlBubble);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(Level12,
        FIELDS(level, stage, stageCount, canvasFade, chat1, chat2, bullyBubble, randomGirlBubble, maGirl, bullies,
               bulliesSitTargets, bus, busComingCam, busInsideCam, busSitCam, sitCam2, sitCam3, failcam, busMoveTarget,
               busBeginTarget, busInsideTarget, busSitTarget, getUpPos, newSitTarget, bullyCommonTarget),
        OPTIONAL(canvasFade, chat1, chat2, bullyBubble, randomGirlBubble, maGirl, bus, busComingCam, busInsideCam,
                 busSitCam, sitCam2, sitCam3, failcam, busMoveTarget, busBeginTarget, busInsideTarget, busSitTarget,
                 getUpPos, newSitTarget, bullyCommonTarget),
        METHODS(MoveToAnotherSit, Resist, ButHow, NoIForgot, SetStageUI))
