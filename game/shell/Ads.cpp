#include "game/shell/Ads.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "game/shell/Analytics.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/MessageBoxControl.h"
#include "services/Core/Core.h"
#include "services/Quennet/BriskSDK.h"

#include "game/ui/SuccessUI.h"

REFLECT(Ads, BASE(QZGameBase::ScriptBase), METHODS(OnRewardedCancelled, OnRewardedDisplay, StopGame, ResumeGame))

using QZGameBase::EventName;
using Quennet::Briskline::BriskSDK;

namespace {

// The level the success screen shows: the level just played.
int SuccessScreenLevel() { return *SuccessUI::CurrentLoadedLevel; }

void Report(AdAction action, AnalyticsAdType type, const engine::AdEvent& e, const std::string& placement) {
    Analytics::AdInfo info{e.network};
    Analytics::LogAd(action, type, e.network.empty() ? nullptr : &info, placement);
}

}  // namespace

void Ads::Start() { Listen(); }

void Ads::Listen() {
    if (mediationListener) return;
    Ads* existing = instance->Get();
    if (*isConstructed && existing && existing != this) {
        engine::Object::Destroy(this);
        return;
    }
    isConstructed = true;
    instance = engine::Ref<Ads>(this);
    mediationListener =
        engine::AdMediation::AddListener(engine::ActionT<const engine::AdEvent&>(this, [this](const engine::AdEvent& e) { OnAdEvent(e); }));
}

// A request can come in the frame the glue was made, before its Start: it listens from now on,
// so the ad's end is heard. With no glue at all the ad is not shown.
Ads* Ads::Listening() {
    if (!instance->Get())
        if (Ads* glue = engine::Object::FindObjectOfType<Ads>()) glue->Listen();
    return instance->Get();
}

void Ads::OnDestroy() {
    if (mediationListener) engine::AdMediation::RemoveListener(mediationListener);
    if (instance->Get() == this) {
        // Nobody is left to hear the ad's end: it must not keep the game frozen.
        if (*showingType >= 0) EndShowing(static_cast<engine::AdType>(*showingType));
        instance = nullptr;
        isConstructed = false;
    }
    ScriptBase::OnDestroy();
}

bool Ads::PassesPacing() {
    InterstitialPassCount = *InterstitialPassCount + 1;  // the request itself counts
    const float elapsed = engine::Time::unscaledTime - *InterstitialLastShown;
    const bool timePassed = elapsed > static_cast<float>(*RemoteConfig::InterstitialTimeInterval);
    const bool countPassed = *InterstitialPassCount >= *RemoteConfig::InterstitialFrequency;
    bool passes = false;
    switch (*RemoteConfig::InterstitialDependency) {
        case AdDependency::AND: passes = timePassed && countPassed; break;
        case AdDependency::OR: passes = timePassed || countPassed; break;
        default: passes = false; break;
    }
    if (SuccessScreenLevel() < *RemoteConfig::InterstitialFirstShowAt) passes = false;
    return passes;
}

void Ads::ShowInterstitialAd(const std::string& placement, AdCallback interstitialCallBack) {
    if (!*RemoteConfig::AdsEnabled) return;
    if (!PassesPacing()) return;
    if (RefuseWhileShowing(engine::AdType::Interstitial, interstitialCallBack, placement)) return;
    InterstitialCallBack = std::move(interstitialCallBack);
    StopGame();
    showingType = static_cast<int>(engine::AdType::Interstitial);
    // Stored before the bridge is called, so an ad that opens at once carries this placement.
    LastInterstitialPlacement = placement;
    // Without a started Ads nothing would hear the ad's end, so it is not shown at all.
    if (!Listening() || !BriskSDK::ShowInterstitial(placement)) EndUnshown(engine::AdType::Interstitial, placement);
}

void Ads::ShowRewardedAd(const std::string& placement, AdCallback rewardedCallBack) {
    if (RefuseWhileShowing(engine::AdType::Rewarded, rewardedCallBack, placement)) return;
    RewardedCallBack = std::move(rewardedCallBack);
    if (!BriskSDK::IsRewardedReady(placement, false)) {
        MessageBoxControl::ShowMessage(Core::Localization().GetString("ui_ad_warn"), 1.5f);
        return;
    }
    StopGame();
    showingType = static_cast<int>(engine::AdType::Rewarded);
    LastRewardedPlacement = placement;
    if (Ads* ads = Listening()) ads->rewardEarned = false;
    if (!instance->Get() || !BriskSDK::ShowRewarded(placement)) EndUnshown(engine::AdType::Rewarded, placement);
}

// Nothing took the show, so no ad event will come to unfreeze the game: fail it here, the way
// a show the mediation failed ends.
void Ads::EndUnshown(engine::AdType type, const std::string& placement) {
    engine::AdEvent failed;
    failed.kind = engine::AdEvent::Kind::ShowFailed;
    failed.type = type;
    failed.placement = placement;
    failed.errorCode = engine::AdMediation::kInternalError;
    if (Ads* ads = instance->Get()) {
        if (type == engine::AdType::Interstitial) ads->OnInterstitialEvent(failed);
        else ads->OnRewardedEvent(failed);
        return;
    }
    EndShowing(type);
    if (type == engine::AdType::Interstitial) {
        InterstitialCallBack->operator()(false);
    } else {
        RewardedCallBack->operator()(false);
        QZGameBase::Events::InvokeEvent(EventName::AdFail_REWARDED, engine::Boxed(placement));
    }
}

bool Ads::RefuseWhileShowing(engine::AdType type, const AdCallback& callback, const std::string& placement) {
    if (*showingType < 0) return false;
    // The ad on screen keeps its callback and its freeze; this request fails on its own.
    engine::Log::Warning("Ad request " + placement + " refused: another ad is showing");
    callback(false);
    if (type == engine::AdType::Rewarded) QZGameBase::Events::InvokeEvent(EventName::AdFail_REWARDED, engine::Boxed(placement));
    return true;
}

// Only the end of the ad that froze the game resumes it; a stray end of another changes nothing.
void Ads::EndShowing(engine::AdType type) {
    if (*showingType >= 0 && *showingType != static_cast<int>(type)) return;
    showingType = -1;
    ResumeGame();
}

void Ads::StopGame() {
    engine::AudioListener::volume = 0.0f;
    engine::Time::timeScale = 0.0f;
    QZGameBase::Events::InvokeEvent(EventName::AdGameStop);
}

void Ads::ResumeGame() {
    engine::Time::timeScale = 1.0f;
    if (GameLoop::SoundEnabled()) engine::AudioListener::volume = 1.0f;
    QZGameBase::Events::InvokeEvent(EventName::AdGameResume);
}

void Ads::ResetInterstitialQueue() {
    InterstitialLastShown = engine::Time::unscaledTime;
    InterstitialPassCount = 0;
}

void Ads::OnRewardedCancelled() {
    // Closed before the reward: the requester's failure path, so its button is usable again.
    RewardedCallBack->operator()(false);
    InvokeEvent(EventName::AdFail_REWARDED, engine::Boxed(*LastRewardedPlacement));
}

void Ads::OnRewardedDisplay() { InvokeEvent(EventName::AdShown_REWARDED, engine::Boxed(*LastRewardedPlacement)); }

void Ads::OnAdEvent(const engine::AdEvent& e) {
    switch (e.type) {
        case engine::AdType::Interstitial: OnInterstitialEvent(e); break;
        case engine::AdType::Rewarded: OnRewardedEvent(e); break;
        case engine::AdType::Banner: OnBannerEvent(e); break;
    }
}

void Ads::OnBannerEvent(const engine::AdEvent& e) {
    using Kind = engine::AdEvent::Kind;
    if (e.kind == Kind::Clicked) Report(AdAction::Clicked, AnalyticsAdType::Banner, e, "");
    else if (e.kind == Kind::Loaded) Report(AdAction::Loaded, AnalyticsAdType::Banner, e, "");
    // A banner that failed to load changes nothing.
}

void Ads::OnInterstitialEvent(const engine::AdEvent& e) {
    using Kind = engine::AdEvent::Kind;
    switch (e.kind) {
        case Kind::Clicked: Report(AdAction::Clicked, AnalyticsAdType::Interstitial, e, *LastInterstitialPlacement); break;
        case Kind::Opened:
            StopGame();
            InvokeEvent(EventName::AdShown_INTERSTITIAL, engine::Boxed(*LastInterstitialPlacement));
            Report(AdAction::Show, AnalyticsAdType::Interstitial, e, *LastInterstitialPlacement);
            break;
        case Kind::Closed:
            EndShowing(e.type);
            InterstitialCallBack->operator()(true);
            ResetInterstitialQueue();
            InvokeEvent(EventName::AdSuccess_INTERSTITIAL, engine::Boxed(*LastInterstitialPlacement));
            break;
        case Kind::ShowFailed: {
            EndShowing(e.type);
            InterstitialCallBack->operator()(false);
            if (!e.network.empty()) {
                Analytics::AdInfo info{e.network};
                Analytics::LogAd(AdAction::FailedShow, AnalyticsAdType::Interstitial, &info, *LastInterstitialPlacement,
                                 e.errorCode);
            }
            break;
        }
        case Kind::Rewarded:
        case Kind::Loaded:
        case Kind::LoadFailed: break;
    }
}

void Ads::OnRewardedEvent(const engine::AdEvent& e) {
    using Kind = engine::AdEvent::Kind;
    switch (e.kind) {
        case Kind::Clicked: Report(AdAction::Clicked, AnalyticsAdType::RewardedVideo, e, *LastRewardedPlacement); break;
        case Kind::Loaded:
        case Kind::LoadFailed: break;
        case Kind::Opened:
            rewardEarned = false;
            StopGame();
            OnRewardedDisplay();
            Report(AdAction::Show, AnalyticsAdType::RewardedVideo, e, *LastRewardedPlacement);
            break;
        case Kind::Rewarded:
            rewardEarned = true;
            ResumeGame();
            RewardedCallBack->operator()(true);
            if (*RemoteConfig::InterstitialResetOnRewardedShow) {
                ResetInterstitialQueue();
                InterstitialPassCount = -1;  // the next interstitial request counts as 0
            }
            InvokeEvent(EventName::AdSuccess_REWARDED, engine::Boxed(*LastRewardedPlacement));
            break;
        case Kind::Closed:
            EndShowing(e.type);
            if (!rewardEarned) OnRewardedCancelled();
            rewardEarned = false;
            break;
        case Kind::ShowFailed: {
            EndShowing(e.type);
            RewardedCallBack->operator()(false);
            InvokeEvent(EventName::AdFail_REWARDED, engine::Boxed(*LastRewardedPlacement));
            if (!e.network.empty()) {
                Analytics::AdInfo info{e.network};
                Analytics::LogAd(AdAction::FailedShow, AnalyticsAdType::RewardedVideo, &info, *LastRewardedPlacement,
                                 e.errorCode);
            }
            break;
        }
    }
}
