/*
 * Plays a two-stage level, first at sea and then under water with a shark. Start fades into Part2,
 * AtSea opens chat1, and either answer, diving or dancing, ends the first stage and meets the
 * other again in UnderWater. That method begins the second stage and opens chat2, where Punch
 * passes and Escape fails. Big changes of place happen in the callbacks given to BlackThen, so
 * they are tied to the fade. On a retry, Awake starts Rewind, which ends the first stage itself
 * and goes straight to UnderWater.
 */
#include "game/levels/series2/Level30.h"

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::ShowBubble;

namespace {
// Length in seconds of the tweens in Dive and Dance that carry the two characters off the boat.
constexpr float kTween = 0.5f;
}

// The flag must be set before Start runs, because Start uses it to choose between the full opening
// and setting up the row alone.
void Level30::Awake() {
    if (!*GameLoop::Rewind) return;
    rewinding_ = true;
    StartRoutine(Rewind());
}

void Level30::Start() {
    if (rewinding_) {
        SetStageUI();
        return;
    }
    LevelBase::Start();
    // The fade back and the change of set are started in the same callback, so no frame shows the
    // old set between them.
    LevelKit::BlackThen(canvasFade, 1.5f, {this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            Part2();
                        }});
}

// The sea set: the opening set goes, and the open sea gets its flat sky and fog.
void Level30::SetSwitch() {
    // Each value is set outright and not toggled, so the result is the same whether Part2 or
    // Rewind gets here.
    SetActive(set1, false);
    SetActive(oldBoat, false);
    SetActive(set2, true);
    SetActive(seaCam, true);
    // The camera and fog settings belong to the whole view and not to set2, so switching the sets
    // alone would not bring them along.
    if (engine::Camera* main = GameLoop::MainCamera().Get()) main->clearFlags = engine::CameraClearFlags::SolidColor;
    engine::RenderSettings::Current().fog.enabled = true;
}

void Level30::Part2() {
    SetSwitch();
    StartRoutine(AtSea());
}

// The boy's line and chat1 appear together at 1 second; at 3.5 the line goes and the view passes
// from him to her.
engine::Routine Level30::AtSea() {
    co_await engine::WaitSeconds(0.5f);
    SetActive(boyCam, true);
    co_await engine::WaitSeconds(0.5f);
    ShowBubble(boyBubble, 0);
    LevelKit::Show(chat1, 1);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(boyBubble);
    SetActive(girlCam, true);
    SetActive(boyCam, false);
}

void Level30::DiveInTogether() {
    LevelKit::Hide(chat1);
    HideBubble(boyBubble);
    // Both are stopped and put on their dive points before the run clips start, so each run begins
    // from the right place.
    LevelKit::BlackThen(canvasFade, 0, {this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            if (myGirl) {
                                myGirl->StopRunningAnims();
                                LevelKit::PlaceAt(&myGirl->transform(), divePointGirl);
                            }
                            if (myBoy) {
                                myBoy->StopRunningAnims();
                                LevelKit::PlaceAt(&myBoy->transform(), divePointBoy);
                            }
                            LevelKit::Play(myGirl, "Run To Dive");
                            LevelKit::PlayFrom(myBoy, "Run To Dive", 0, 0.15f);
                            StartRoutine(Dive());
                        }});
}

// He leaves at 1 second and she at 1.15, and each tween lasts 0.5. Both use the same local end
// values, so where they land depends on their parents.
engine::Routine Level30::Dive() {
    co_await engine::WaitSeconds(1);
    if (myBoy) {
        engine::Tweens::LocalMove(myBoy->transform(), kDiveEnd, kTween);
        engine::Tweens::LocalRotate(myBoy->transform(), kDiveEndEuler, kTween);
    }
    // The sea stage has to end before UnderWater begins the next one; Dance and Rewind keep the
    // same order.
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(0.15f);
    if (myGirl) {
        engine::Tweens::LocalMove(myGirl->transform(), kDiveEnd, kTween);
        engine::Tweens::LocalRotate(myGirl->transform(), kDiveEndEuler, kTween);
    }
    UnderWater();
}

void Level30::DanceTogether() {
    LevelKit::Hide(chat1);
    HideBubble(boyBubble);
    LevelKit::BlackThen(canvasFade, 0, {this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            SetActive(fallCam, true);
                            // She alone is moved for the dance; the other three play their clips
                            // where they stand.
                            if (myGirl) LevelKit::PlaceAt(&myGirl->transform(), miaDancePoint);
                            LevelKit::Play(otherGirl, "Dancing Twerk");
                            LevelKit::Play(otherBoy, "Dancing");
                            LevelKit::Play(myBoy, "Dance2");
                            LevelKit::Play(myGirl, "Step Hip Hop Dance");
                            StartRoutine(Dance());
                        }});
}

// Her fall starts at 1 second and the tween at 1.35, finishing at 1.85. The cut to boyCam at 2
// therefore comes after she has gone down.
engine::Routine Level30::Dance() {
    co_await engine::WaitSeconds(1);
    LevelKit::CrossFade(myGirl, "Fall Flat", 0.1f, 0, 0);
    co_await engine::WaitSeconds(0.35f);
    if (myGirl) {
        engine::Tweens::LocalMove(myGirl->transform(), kFallEnd, kTween);
        engine::Tweens::LocalRotate(myGirl->transform(), kFallEndEuler, kTween);
    }
    co_await engine::WaitSeconds(0.65f);
    SetActive(girlCam, false);
    SetActive(fallCam, false);
    SetActive(boyCam, true);
    // He leaves the dance clip for Movement before Panic is called; Punch does the same with her
    // treading clip.
    LevelKit::CrossFade(myBoy, "Movement", 0.05f);
    if (myBoy) myBoy->Panic(myGirl ? &myGirl->transform() : nullptr);
    if (ChatBubble* line = LevelKit::BubbleOf(boyBubble)) {
        // Text and offset are both changed ahead of ShowBubble, so the bubble comes up with the
        // new line already in its new place.
        line->SetAlternativeText();
        line->offset = kFallBubbleOffset;
    }
    ShowBubble(boyBubble, 0);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2);
    UnderWater();
}

// Dive, Dance and Rewind all arrive here with the first stage ended, and the scene can call it
// too. The shark, the camera and her treading pose are set in one callback, before chat2 offers
// the next choice.
void Level30::UnderWater() {
    LevelKit::BlackThen(canvasFade, 0.25f, {this, [this] {
                            StageUI::BeginStage(false);
                            if (canvasFade) canvasFade->FadeToClear();
                            SetActive(underWaterCam, true);
                            SetActive(shark, true);
                            if (myGirl) LevelKit::PlaceAt(&myGirl->transform(), treadingPos);
                            LevelKit::Play(myGirl, "Treading Water");
                            LevelKit::Show(chat2, 1.5f);
                        }});
}

void Level30::Punch() {
    LevelKit::Hide(chat2);
    LevelKit::CrossFade(myGirl, "Movement", 0.05f);
    if (myGirl) myGirl->Punch(nullptr);
    if (shark && sharkEscapePos) {
        engine::Transform& fish = shark->transform();
        // Adding 180 to the yaw faces the shark opposite to the marker: a marker at 30 degrees
        // gives 210.
        const glm::vec3 away = sharkEscapePos->eulerAngles() + glm::vec3(0, 180, 0);
        // The 0.6 second delay leaves time for the punch before the shark reacts. It turns until
        // 0.9 seconds, while its 20 second swim has already begun.
        engine::Tweens::LocalRotate(fish, away, 0.3f).SetDelay(0.6f);
        engine::Tweens::Move(fish, sharkEscapePos->position(), 20).SetDelay(0.6f);
    }
    StartRoutine(SharkFlees());
}

// Nothing waits for the shark to get away: at 0.8 seconds it is 0.2 seconds into its swim when the
// stage is passed.
engine::Routine Level30::SharkFlees() {
    co_await engine::WaitSeconds(0.8f);
    LevelKit::CrossFade(myGirl, "Treading Water", 0.1f);
    StageUI::EndStage(true, false);
    LevelKit::BlackThen(canvasFade, 1.5f, {this, [] { LevelKit::EndAndLoadNext(); }});
}

void Level30::Escape() {
    LevelKit::Hide(chat2);
    SetActive(failCam, true);
    if (myBoy) myBoy->gameObject().SetActive(false);
    LevelKit::CrossFade(myGirl, "Swimming", 0.05f);
    if (girlEscapePos) {
        // The target is copied once, and both swimmers make for that same fixed point.
        const glm::vec3 to = girlEscapePos->position();
        if (myGirl) {
            engine::Tweens::LookAt(myGirl->transform(), to, 0.5f);
            engine::Tweens::Move(myGirl->transform(), to, 5);
        }
        // The shark takes 6 seconds to her 5. Caught fails the level at 1.5, long before either
        // arrives, so the chase is cut short by the clock and not by contact.
        if (shark) engine::Tweens::Move(shark->transform(), to, 6);
    }
    StartRoutine(Caught());
}

engine::Routine Level30::Caught() {
    co_await engine::WaitSeconds(1.5f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The retry starts at the shark: the sea stage counts as passed, without its report.
engine::Routine Level30::Rewind() {
    // Awake launches this routine, so waiting out the frame gives Start the chance to set up the
    // stage row before a stage is ended on it.
    co_await engine::EndOfFrame();
    StageUI::EndStage(false, false);
    co_await engine::WaitSeconds(0.3f);
    // Part2 would also start AtSea and bring up chat1, so the set is switched directly here.
    SetSwitch();
    UnderWater();
}

REFLECT(Level30, BASE(LevelBase),
        FIELDS(myBoy, otherBoy, otherGirl, set1, oldBoat, set2, shark, seaCam, boyCam, girlCam, fallCam, underWaterCam,
               failCam, boyBubble, chat1, chat2, divePointGirl, divePointBoy, miaDancePoint, treadingPos,
               sharkEscapePos, girlEscapePos),
        OPTIONAL(myBoy, otherBoy, otherGirl, set1, oldBoat, set2, shark, seaCam, boyCam, girlCam, fallCam,
                 underWaterCam, failCam, boyBubble, chat1, chat2, divePointGirl, divePointBoy, miaDancePoint,
                 treadingPos, sharkEscapePos, girlEscapePos),
        METHODS(DiveInTogether, DanceTogether, Punch, Escape, Part2, UnderWater))
