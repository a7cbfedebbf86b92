#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/services/AdMediation.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
struct AdEvent;
}

// The game's single door to advertising, on the service host. Interstitials are paced by the
// remote rule; rewarded ads are checked for readiness. While a full-screen ad is up the game is
// frozen and muted. Results go back to the requester, onto the bus and to analytics.
class Ads : public QZGameBase::ScriptBase {
public:
    using AdCallback = engine::ActionT<bool>;

    static inline engine::ProcessStatic<int> InterstitialPassCount{0};
    static inline engine::ProcessStatic<float> InterstitialLastShown{0.0f};  // unscaled seconds
    static inline engine::ProcessStatic<AdCallback> InterstitialCallBack{};
    static inline engine::ProcessStatic<AdCallback> RewardedCallBack{};
    static inline engine::ProcessStatic<std::string> LastInterstitialPlacement{};
    static inline engine::ProcessStatic<std::string> LastRewardedPlacement{};
    static inline engine::ProcessStatic<bool> isConstructed{false};

    // Called back true when it closes, false when it fails to show; not at all when refused.
    static void ShowInterstitialAd(const std::string& placement, AdCallback interstitialCallBack);
    // Called back true when the reward is earned, false when the ad fails or is closed early;
    // not at all when no ad is ready (the player is told instead).
    static void ShowRewardedAd(const std::string& placement, AdCallback rewardedCallBack);
    static void StopGame();
    static void ResumeGame();
    static void ResetInterstitialQueue();

    void OnRewardedCancelled();
    void OnRewardedDisplay();

    // The ad-mediation SDK's events, delivered on the main thread.
    void OnAdEvent(const engine::AdEvent& e);

    void Start() override;
    void OnDestroy() override;

private:
    static void EndUnshown(engine::AdType type, const std::string& placement);
    void OnInterstitialEvent(const engine::AdEvent& e);
    void OnBannerEvent(const engine::AdEvent& e);
    void OnRewardedEvent(const engine::AdEvent& e);
    static bool PassesPacing();
    // One full-screen ad at a time: the game stays frozen until the ad that froze it ends.
    static bool RefuseWhileShowing(engine::AdType type, const AdCallback& callback, const std::string& placement);
    static void EndShowing(engine::AdType type);
    void Listen();
    static Ads* Listening();

    static inline engine::ProcessStatic<int> showingType{-1};  // the AdType on screen or asked for, or -1

    static inline engine::ProcessStatic<engine::Ref<Ads>> instance{};
    int mediationListener = 0;
    bool rewardEarned = false;  // the rewarded ad on screen has paid out
};
