#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 25: a fortune teller in the street. Walking on ends under a sports car; going in, she
// may ask who stalks her and what the compass is for, and see her best day (rewarded) before
// the two leave.
class Level25 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 23;
    int stage = 0;
    int stageCount = 4;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> maGirl, maFriend, fortuneTellerGirl;
    engine::Ref<engine::Transform> maGirlTarget, maFriendTarget, maGirlDontPayTarget, maFriendDontPayTarget,
        maGirlAskBegin, maFriendAskBegin, fortunerBegin, maGirlLeaveTarget, maFriendLeaveTarget, leaveScene1,
        leaveScene2;
    engine::Ref<engine::Transform> sportsCar, sportsCarCrashTarget;
    engine::Ease carEase = engine::Ease::InQuad;
    float carDelay = 0;
    float carDuration = 1;
    engine::Ref<engine::Object> crashCam;
    std::string carCrashAudio;  // clip
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble, fortuneTellerGirlBubble;
    // The teller's lines, from the scene's texts, named after their keys.
    std::string lv25_d2_fortuner_3;  // who stalks her
    std::string lv25_d2_fortuner_4;  // what the compass is for
    std::string lv25_d1_fortuner_5;  // the vision
    std::string lv25_d1_fortuner_6;  // farewell
    std::string lv25_d1_fortuner_7;  // the vision offered once more
    engine::Ref<ChatBox> chat1;  // walk on, or ask her more
    engine::Ref<ChatBox> chatAsk1, chatAsk2a, chatAsk2b, chatAsk3, chatAsk4;
    engine::Ref<engine::Object> fortuneTellerCam, closerFortuneCam, fortunerCam, fortunerCloseCam, shpereCam,
        leaveCam;
    engine::Ref<engine::Object> futureObj;
    engine::Ref<engine::AudioSource> as1, as2;  // outside, inside

    // ---- the talk so far (per scene) ----
    bool isAskedFirst = false;   // one question has been answered
    bool rewardedAsked = false;  // the vision has been offered; the next no ends the talk
    bool callEndStage = false;   // the ending closes a stage first

    static constexpr const char* kBestDayPlacement = "best_day";
    static constexpr float kCrashSoundDelay = 1.65f;
    static constexpr float kFailDelay = 2.5f;

    void Start() override;

    // ---- bound in the scene ----
    void DontPayAttention();
    void AskHerMore();
    void StalkingWho();
    void WhatCompassFor();
    void BestDayWhat();
    void No();
    void Fail();

    void FortuneTellerStory();
    void FortuneTellerAskInside();
    void BestDayRewarded();

private:
    void OnCrash();
    void Ask(bool stalker);
    void TellerSays(const std::string& text);
    engine::Routine TellerOpens();
    engine::Routine CrashSound();
    engine::Routine InsideOpening();
    engine::Routine Answer(bool stalker);
    engine::Routine Vision();
    engine::Routine OfferVisionAgain();
    engine::Routine Farewell();
    engine::Routine WalkAway();
};
