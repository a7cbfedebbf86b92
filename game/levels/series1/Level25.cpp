/*
 * Runs a street scene that either ends in a crash or moves inside for a branching talk with the
 * fortune teller. Inside, the answers pass through Ask and Answer, the vision through
 * BestDayRewarded and Vision, and both can lead to No, which ends in Farewell. Three shared flags
 * steer this: isAskedFirst picks the follow-up box, rewardedAsked records that the vision need not
 * be offered again, and callEndStage tells Farewell whether a stage is still open. Changes of
 * place happen inside a black-screen callback.
 */
#include "game/levels/series1/Level25.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Line;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::LookAtTo;
using LevelKit::SetActive;
using LevelKit::SetOffset;
using LevelKit::Show;
using LevelKit::ShowBubble;
using LevelKit::HeadLookOff;
using LevelKit::ShowLine;
using LevelKit::Walk;

namespace {
// Replaces the scale on all three axes rather than multiplying it, so repeated calls do not add
// up.
void SetScale(const engine::Ref<SimpleCanvasGroupFade>& bubble, float scale) {
    if (bubble) bubble->transform().localScale = glm::vec3(scale);
}
// Used in pairs with the same half second, so as1 and as2 cross over: one goes to 0 while the
// other goes to 1.
void FadeVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (source) engine::Tweens::Fade(*source, volume, 0.5f);
}
}  // namespace

// Only her arrival starts the story; the friend's walk has no callback, so the friend may still be
// on the way.
void Level25::Start() {
    LevelKit::BeginStages(level, stage, stageCount);
    Walk(maGirl, maGirlTarget, engine::Action(this, [this] { FortuneTellerStory(); }));
    Walk(maFriend, maFriendTarget);
}

// ---- stage 0: in the street ----

void Level25::FortuneTellerStory() {
    SetActive(fortuneTellerCam, true);
    if (fortuneTellerGirl && maGirl) fortuneTellerGirl->TalkTo(&maGirl->transform());
    ShowBubble(fortuneTellerGirlBubble, 1);
    LookAtTo(maGirl, fortuneTellerGirl);
    LookAtTo(maFriend, fortuneTellerGirl);
    StartRoutine(TellerOpens());
}

// The close-up lasts from 0.5 to 2.5 seconds, and the box is asked for only after it ends.
engine::Routine Level25::TellerOpens() {
    co_await engine::WaitSeconds(0.5f);
    SetActive(closerFortuneCam, true);
    co_await engine::WaitSeconds(2);
    SetActive(closerFortuneCam, false);
    Show(chat1, 0.5f);
}

// The walks, the car and the crash sound all start from this choice and then run independently of
// each other.
void Level25::DontPayAttention() {
    SetActive(fortuneTellerCam, false);
    Hide(chat1);
    HideBubble(fortuneTellerGirlBubble);
    Walk(maGirl, maGirlDontPayTarget);
    Walk(maFriend, maFriendDontPayTarget);
    HeadLookOff(maGirl);
    HeadLookOff(maFriend);
    LookAtTo(fortuneTellerGirl, maGirl);
    if (sportsCar && sportsCarCrashTarget) {
        // Both tweens share one delay and duration, so the car reaches its place and its final
        // angle together. With a delay of 1 and a duration of 2, the crash comes 3 seconds after
        // the choice. Only the move carries the callback, so OnCrash runs once.
        engine::Tweens::Move(*sportsCar, sportsCarCrashTarget->position(), carDuration)
            .SetDelay(carDelay)
            .SetEase(carEase)
            .OnComplete(engine::Action(this, [this] { OnCrash(); }));
        engine::Tweens::Rotate(*sportsCar, sportsCarCrashTarget->eulerAngles(), carDuration)
            .SetDelay(carDelay)
            .SetEase(engine::Ease::InCirc);
    } else {
        OnCrash();  // without the car the street still ends the level
    }
    StartRoutine(CrashSound());
}

// Counts from the choice and not from the impact. The car's delay and duration are scene fields,
// so changing them means matching kCrashSoundDelay by hand.
engine::Routine Level25::CrashSound() {
    co_await engine::WaitSeconds(kCrashSoundDelay);
    CommonAudio::PlaySound(carCrashAudio, 1);
}

void Level25::OnCrash() {
    SetActive(crashCam, true);
    if (maGirl) maGirl->Knockout();
    if (maFriend) maFriend->Knockout();
    SetOffset(fortuneTellerGirlBubble, {-1.5f, 4.5f, 1});
    ShowLine(fortuneTellerGirlBubble, Line::Alternative);
    SetScale(fortuneTellerGirlBubble, 0.004f);
    ShowBubble(fortuneTellerGirlBubble, 0.6f);
    // Fail is named by a string here, so a rename has to reach this text and the METHODS list as
    // well.
    Invoke("Fail", kFailDelay);
}

void Level25::Fail() {
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The move inside is done in the black callback, in the same call that starts the fade back, so
// everyone is in place before the next frame is drawn.
void Level25::AskHerMore() {
    SetActive(fortuneTellerCam, false);
    Hide(chat1);
    HideBubble(fortuneTellerGirlBubble);
    ShowBubble(maGirlBubble, 0.3f);
    HideBubble(maGirlBubble, 1.5f);
    if (maGirl) maGirl->TalkTo(nullptr);
    LevelKit::BlackThen(canvasFade, 1.5f, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            FortuneTellerAskInside();
                        }));
}

// ---- inside ----

void Level25::FortuneTellerAskInside() {
    // Closes the street stage; InsideOpening begins the next one a second later, ahead of the 1.5
    // given to the first box.
    StageUI::EndStage(true, true);
    LevelKit::PlaceAt(maGirl, maGirlAskBegin);
    LevelKit::PlaceAt(maFriend, maFriendAskBegin);
    LevelKit::PlaceAt(fortuneTellerGirl, fortunerBegin);
    SetActive(fortunerCam, true);
    // Only these two sit; the friend is placed but stays standing. Playing the state directly, on
    // top of Sit, is meant to have them seated as the picture returns.
    for (const engine::Ref<Human>* who : {&maGirl, &fortuneTellerGirl}) {
        if (!*who) continue;
        (*who)->Sit(true);
        if ((*who)->animator) (*who)->animator->Play("Sit");
    }
    SetOffset(fortuneTellerGirlBubble, {0.1f, 3.5f, 0});
    ShowLine(fortuneTellerGirlBubble, Line::SecondAlternative);
    SetScale(fortuneTellerGirlBubble, 0.0045f);
    ShowBubble(fortuneTellerGirlBubble, 0.5f);
    Show(chatAsk1, 1.5f);
    StartRoutine(InsideOpening());
}

engine::Routine Level25::InsideOpening() {
    co_await engine::WaitSeconds(1);
    StageUI::BeginStage(false);
    FadeVolume(as1, 0);
    FadeVolume(as2, 1);
}

void Level25::TellerSays(const std::string& text) { LevelKit::SayLater(*this, fortuneTellerGirlBubble, text, 0); }

void Level25::StalkingWho() { Ask(true); }
void Level25::WhatCompassFor() { Ask(false); }

// Closes the first box and the follow-up that offers this same question. Asking about the stalker
// first opens chatAsk2a, which holds the compass question, so that second question closes
// chatAsk2a.
void Level25::Ask(bool stalker) {
    Hide(chatAsk1);
    Hide(stalker ? chatAsk2b : chatAsk2a);
    HideBubble(fortuneTellerGirlBubble);
    StartRoutine(Answer(stalker));
}

engine::Routine Level25::Answer(bool stalker) {
    co_await engine::WaitSeconds(0.25f);
    StageUI::EndStage(true, false);
    SetActive(fortunerCloseCam, true);
    TellerSays(stalker ? lv25_d2_fortuner_3 : lv25_d2_fortuner_4);
    co_await engine::WaitSeconds(3);
    HideBubble(fortuneTellerGirlBubble);
    co_await engine::WaitSeconds(0.5f);
    SetActive(fortunerCloseCam, false);
    ShowLine(fortuneTellerGirlBubble, Line::SecondAlternative);
    ShowBubble(fortuneTellerGirlBubble, 0);
    // The first answer leads to the box with the other question. The second leads to chatAsk3,
    // which already offers the vision, so rewardedAsked keeps No from offering it again and
    // callEndStage leaves the stage begun below for Farewell to close.
    if (isAskedFirst) {
        Show(chatAsk3, 1);
        rewardedAsked = true;
        callEndStage = true;
    } else {
        Show(stalker ? chatAsk2a : chatAsk2b, 1);
    }
    isAskedFirst = true;
    StageUI::BeginStage(false);
}

// Both routes end in BestDayRewarded; the remote switch merely skips the RewardedChoice step.
void Level25::BestDayWhat() {
    if (*RemoteConfig::ReviewMode) {
        BestDayRewarded();
        return;
    }
    // No box of its own: the vision closes every box that offers it.
    LevelKit::RewardedChoice(*this, kBestDayPlacement, engine::Ref<ChatBox>(),
                             engine::Action(this, [this] { BestDayRewarded(); }));
}

// Several boxes can lead here and nothing records which one did, so all four are closed.
void Level25::BestDayRewarded() {
    for (const engine::Ref<ChatBox>* box : {&chatAsk2a, &chatAsk2b, &chatAsk3, &chatAsk4}) Hide(*box);
    HideBubble(fortuneTellerGirlBubble);
    StartRoutine(Vision());
}

engine::Routine Level25::Vision() {
    co_await engine::WaitSeconds(0.25f);
    StageUI::EndStage(true, false);
    // The stage has just been ended, so the flag is cleared to keep Farewell from ending it a
    // second time.
    callEndStage = false;
    SetActive(fortunerCloseCam, true);
    TellerSays(lv25_d1_fortuner_5);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(fortuneTellerGirlBubble);
    SetActive(shpereCam, true);
    SetActive(futureObj, true);
    co_await engine::WaitSeconds(3);
    SetActive(shpereCam, false);
    SetActive(fortunerCloseCam, false);
    co_await engine::WaitSeconds(2);
    // Kept as it plays: after a vision chosen from the first follow-up box the teller still
    // offers it once more.
    No();
    isAskedFirst = true;
}

// Works in two passes. After a single question the first No offers the vision in chatAsk4 and the
// second says goodbye; after both questions Answer has set rewardedAsked, so one No is enough.
void Level25::No() {
    for (const engine::Ref<ChatBox>* box : {&chatAsk2a, &chatAsk2b, &chatAsk3}) Hide(*box);
    // Closed only on the later pass, since the first pass is about to open it.
    if (rewardedAsked) Hide(chatAsk4);
    HideBubble(fortuneTellerGirlBubble);
    if (!rewardedAsked) {
        rewardedAsked = true;
        StageUI::EndStage(true, false);
        ShowLine(fortuneTellerGirlBubble, Line::Alternative);
        LevelKit::ShowBubble(fortuneTellerGirlBubble, 0.25f);
        Show(chatAsk4, 0.5f);
        StartRoutine(OfferVisionAgain());
        return;
    }
    StartRoutine(Farewell());
}

// Waiting for the end of the frame keeps SetSecondText behind whatever ShowLine and ShowBubble set
// up in No. The new stage and the flag belong together: a stage begun here must be closed by
// Farewell or by Vision.
engine::Routine Level25::OfferVisionAgain() {
    co_await engine::EndOfFrame();
    if (ChatBubble* b = LevelKit::BubbleOf(fortuneTellerGirlBubble)) b->SetSecondText(lv25_d1_fortuner_7);
    co_await engine::WaitSeconds(0.5f);
    StageUI::BeginStage(false);
    callEndStage = true;
}

engine::Routine Level25::Farewell() {
    co_await engine::WaitSeconds(0.5f);
    // A No from chatAsk3 arrives with the flag true and closes its stage here; a goodbye straight
    // after the vision arrives with it false and skips this.
    if (callEndStage) StageUI::EndStage(true, false);
    TellerSays(lv25_d1_fortuner_6);
    co_await engine::WaitSeconds(0.5f);
    Walk(maGirl, maGirlLeaveTarget);
    Walk(maFriend, maFriendLeaveTarget);
    HeadLookOff(maGirl);
    HeadLookOff(maFriend);
    // Under the black screen both go back to the street, starting from the spots that
    // DontPayAttention uses as walking targets. Moving those spots in the scene therefore changes
    // both endings.
    LevelKit::BlackThen(canvasFade, 0.7f, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            LevelKit::PlaceAt(maGirl, maGirlDontPayTarget);
                            LevelKit::PlaceAt(maFriend, maFriendDontPayTarget);
                            Walk(maGirl, leaveScene1);
                            Walk(maFriend, leaveScene2);
                            SetActive(leaveCam, true);
                            FadeVolume(as1, 1);
                            FadeVolume(as2, 0);
                            StartRoutine(WalkAway());
                        }));
}

// Lets the street walk show for one second; the level ends without waiting for either of them to
// arrive.
engine::Routine Level25::WalkAway() {
    co_await engine::WaitSeconds(1);
    GameLoop::LevelEnd();
}

// The car's timing, the crash sound and the teller's texts are in FIELDS but not in OPTIONAL,
// unlike the character, place, box and camera references.
REFLECT(Level25,
        FIELDS(level, stage, stageCount, canvasFade, maGirl, maFriend, fortuneTellerGirl, maGirlTarget, maFriendTarget,
               maGirlDontPayTarget, maFriendDontPayTarget, maGirlAskBegin, maFriendAskBegin, fortunerBegin,
               maGirlLeaveTarget, maFriendLeaveTarget, leaveScene1, leaveScene2, sportsCar, sportsCarCrashTarget,
               carEase, carDelay, carDuration, crashCam, carCrashAudio, maGirlBubble, fortuneTellerGirlBubble,
               lv25_d2_fortuner_3, lv25_d2_fortuner_4, lv25_d1_fortuner_5, lv25_d1_fortuner_6, lv25_d1_fortuner_7,
               chat1, chatAsk1, chatAsk2a, chatAsk2b, chatAsk3, chatAsk4, fortuneTellerCam, closerFortuneCam,
               fortunerCam, fortunerCloseCam, shpereCam, leaveCam, futureObj, as1, as2),
        OPTIONAL(canvasFade, maGirl, maFriend, fortuneTellerGirl, maGirlTarget, maFriendTarget, maGirlDontPayTarget,
                 maFriendDontPayTarget, maGirlAskBegin, maFriendAskBegin, fortunerBegin, maGirlLeaveTarget,
                 maFriendLeaveTarget, leaveScene1, leaveScene2, sportsCar, sportsCarCrashTarget, crashCam,
                 maGirlBubble, fortuneTellerGirlBubble, chat1, chatAsk1, chatAsk2a, chatAsk2b, chatAsk3, chatAsk4,
                 fortuneTellerCam, closerFortuneCam, fortunerCam, fortunerCloseCam, shpereCam, leaveCam, futureObj,
                 as1, as2),
        METHODS(DontPayAttention, AskHerMore, StalkingWho, WhatCompassFor, BestDayWhat, No, Fail, FortuneTellerStory,
                FortuneTellerAskInside, BestDayRewarded))
