/*
 * Plays one choice with two endings. The scene opens the chat box through StairsMeet, and the
 * answers lead to SayHi, which may go through a rewarded ad, or to DoNothing. Whichever ending
 * comes first sets decided_, ends the stage and hides the box, so the other returns early. Each
 * ending then hands over to a timed routine that ends the level and, last of all, releases the
 * camera follow.
 */
#include "game/levels/series1/Level8.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

namespace {
constexpr float kBubbleFade = 0.25f;
}  // namespace

void Level8::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
}

void Level8::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

void Level8::StairsMeet() { LevelKit::Show(chat1, 0); }

void Level8::SayHi() {
    if (decided_) return;
    if (*RemoteConfig::ReviewMode) {
        SayHiReward();
        return;
    }
    // A failed or cancelled ad leaves the box open and the stage running.
    LevelKit::RewardedChoice(*this, kPlacement, chat1, engine::Action(this, [this] { SayHiReward(); }));
}

void Level8::SayHiReward() {
    // Tested again here because an ad opened by SayHi can pay out after DoNothing has decided the
    // level; otherwise both routines would run.
    if (decided_) return;
    decided_ = true;
    StageUI::EndStage(true, false);
    LevelKit::Hide(chat1);
    if (girlBubble) girlBubble->SimpleFadeTo1(kBubbleFade);
    if (maGirl) maGirl->SayHi(nullptr);
    StartRoutine(Greeting());
}

engine::Routine Level8::Greeting() {
    // The waits add up from the moment the answer counts: camera at 1 s, hearts at 1.75 s, walk at
    // 2.75 s, level end at 3.75 s, camera release at 4.45 s. Changing one wait shifts every later
    // step.
    co_await engine::WaitSeconds(1);
    LevelKit::SetActive(guyCam, true);
    if (girlBubble) girlBubble->SimpleFadeTo0(kBubbleFade);
    co_await engine::WaitSeconds(0.25f);
    if (boyBubble) boyBubble->SimpleFadeTo1(kBubbleFade);
    co_await engine::WaitSeconds(0.5f);
    if (hearts) hearts->Play();
    co_await engine::WaitSeconds(1);
    if (maGirl && target1) maGirl->MoveTo(target1.Get(), 0.5f);
    LevelKit::SetActive(guyCam, false);
    co_await engine::WaitSeconds(1);
    GameLoop::LevelEnd();
    co_await engine::WaitSeconds(0.7f);
    LevelKit::ClearActiveCameraFollow();
}

void Level8::DoNothing() {
    if (decided_) return;
    decided_ = true;
    StageUI::EndStage(true, false);
    LevelKit::Hide(chat1);
    StartRoutine(Ignored());
}

engine::Routine Level8::Ignored() {
    co_await engine::WaitSeconds(0.5f);
    if (boyBubble) {
        // Switched before the fade in starts, so the bubble does not appear with its usual line
        // first.
        if (auto* bubble = boyBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetAlternativeText();
        boyBubble->SimpleFadeTo1(kBubbleFade);
    }
    LevelKit::SetActive(guyCam, true);
    if (maGirl && target1) maGirl->MoveTo(target1.Get(), 0.5f);
    if (boyHuman) boyHuman->Cry();
    co_await engine::WaitSeconds(2.5f);
    GameLoop::LevelEnd();
    if (boyBubble) boyBubble->SimpleFadeTo0(kBubbleFade);
    co_await engine::WaitSeconds(0.7f);
    LevelKit::ClearActiveCameraFollow();
}

REFLECT(Level8, FIELDS(level, stage, stageCount, chat1, girlBubble, boyBubble, maGirl, boyHuman, guyCam, target1, hearts),
        OPTIONAL(chat1, girlBubble, boyBubble, maGirl, boyHuman, guyCam, target1, hearts),
        METHODS(StairsMeet, SayHi, DoNothing, SetStageUI))
