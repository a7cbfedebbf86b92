#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"

namespace Quennet::Briskline {

class InterstitialMechanism;
class RewardedMechanism;
class AnalyticsTracker;

// Which conversion reporter the bridge runs, chosen by the local parameter "Brisk_MidCore".
enum class ConversionReporter { Standard, MidCore };

// Banners stand aside while a full-screen ad is up.
struct BannerMechanism {
    bool fullScreenAdShowing = false;
    void FullScreenAdShowing() { fullScreenAdShowing = true; }
    void FullScreenAdEnded() { fullScreenAdShowing = false; }
};

// The one entry point to the publisher's casual-games ad stack. Outcomes of shown ads come
// through the ad-mediation events, never through the bridge.
class BriskSDK : public engine::Component {
public:
    static constexpr const char* providerTag = "IS";
    static constexpr const char* firstSessionKey = "BriskSDK_FIRST_SESSION";
    static constexpr const char* configurationNode = "BriskSDK";  // data/config/BriskSDK.json
    static constexpr const char* UndefinedConsentMessage = "Consent is undefined! Configure the Consent Config Node.";

    // Starts the bridge once per process.
    static void StartBriskSDK();
    // The bridge, started on first use; none once it was destroyed.
    static BriskSDK* Instance();

    static bool IsRewardedReady(const std::string& placement, bool withCP);
    // False when there is no bridge or mechanism to take the show, so no ad event will follow;
    // true when the show (or its decline) will end in the mediation's events.
    static bool ShowInterstitial(const std::string& placement);
    static bool ShowRewarded(const std::string& placement);

    static bool WasDestroyed();
    static bool IsPaused();

    engine::Json configuration = engine::Json::object();  // the SDK's local parameters
    engine::Ref<InterstitialMechanism> interstitialMechanism;
    engine::Ref<RewardedMechanism> rewardedMechanism;
    engine::Ref<AnalyticsTracker> analyticsTracker;
    BannerMechanism banner;
    ConversionReporter conversionReporter = ConversionReporter::Standard;
    bool isFirstSession = false;
    bool adsInitialized = false;
    bool initializationComplete = false;

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadConfiguration();
    void OnCoreInitialized();
    void OnCoreWillDeinitialize();
    static void CheckConsent();

    engine::Delegate<> coreInitialized, coreWillDeinitialize;
    int mediationListener = 0;
};

}  // namespace Quennet::Briskline
