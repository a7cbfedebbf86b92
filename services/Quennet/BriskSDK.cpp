/*
 * Runs one persistent bridge object that passes the game's ad requests to an interstitial and a
 * rewarded mechanism. StartBriskSDK builds the object, reads its settings, adds the mechanisms as
 * children and then finishes at once or when Core reports its initialization. The static calls
 * reach the bridge through Instance, which builds it on first use and gives null after it was
 * destroyed, until StartBriskSDK is called again. Before a ready ad is shown the banner is told to
 * stand aside, and the mediation listener set up in Awake tells it when that ad is over.
 */
#include "services/Quennet/BriskSDK.h"

#include <algorithm>
#include <cctype>

#include "services/Palvane/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Consent.h"
#include "engine/store/Prefs.h"
#include "services/Core/Core.h"
#include "services/Quennet/AnalyticsTracker.h"
#include "services/Quennet/InterstitialMechanism.h"
#include "services/Quennet/RewardedMechanism.h"

namespace Quennet::Briskline {

namespace {

engine::ProcessStatic<engine::Ref<BriskSDK>> instance;
engine::ProcessStatic<bool> wasDestroyed(false);
engine::ProcessStatic<bool> isPaused(false);

template <class T>
T* AddChild(BriskSDK& bridge, const char* name) {
    engine::Object* child = engine::Object::Create(name, &bridge.transform());
    return child->AddComponent<T>();
}

std::string Upper(std::string s) {
    // toupper is undefined for most negative values, so each character goes through unsigned char
    // first.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void BriskSDK::StartBriskSDK() {
    // With a current world and a live bridge a repeated call does nothing; after the bridge was
    // destroyed the call goes on and builds a replacement.
    if (!*wasDestroyed && engine::World::CurrentOrNull() && *instance) return;

    engine::Object* host = engine::Object::Create("BriskSDK");
    engine::Object::DontDestroyOnLoad(host);
    BriskSDK* bridge = host->AddComponent<BriskSDK>();
    instance = engine::Ref<BriskSDK>(bridge);
    wasDestroyed = false;

    bridge->LoadConfiguration();
    auto midCore = bridge->configuration.find("Brisk_MidCore");
    // Only a JSON string counts, in any letter case: "true" selects MidCore, while the boolean
    // true or a missing key selects Standard.
    const bool isMidCore = midCore != bridge->configuration.end() && midCore->is_string() &&
                           Upper(midCore->get<std::string>()) == "TRUE";
    bridge->conversionReporter = isMidCore ? ConversionReporter::MidCore : ConversionReporter::Standard;

    bridge->interstitialMechanism = engine::Ref<InterstitialMechanism>(AddChild<InterstitialMechanism>(*bridge, "InterstitialMechanism"));
    bridge->rewardedMechanism = engine::Ref<RewardedMechanism>(AddChild<RewardedMechanism>(*bridge, "RewardedMechanism"));

    // A missing key reads as 1, so the first run sets the flag; the stored 0 keeps later runs from
    // doing so.
    if (engine::Prefs::GetInt(firstSessionKey, 1) == 1) {
        bridge->isFirstSession = true;
        engine::Prefs::SetInt(firstSessionKey, 0);
    }

    bridge->analyticsTracker = engine::Ref<AnalyticsTracker>(AddChild<AnalyticsTracker>(*bridge, "AnalyticsTracker"));

    if (Core::IsInitialized()) {
        bridge->OnCoreInitialized();
    } else {
        // The delegate is kept so that OnCoreInitialized and OnDestroy can remove this same one.
        bridge->coreInitialized = engine::Delegate<>::Bind(bridge, &BriskSDK::OnCoreInitialized, "OnCoreInitialized");
        Core::InitializationSucceeded.Add(bridge->coreInitialized);
    }
    bridge->coreWillDeinitialize = engine::Delegate<>::Bind(bridge, &BriskSDK::OnCoreWillDeinitialize, "OnCoreWillDeinitialize");
    Core::WillDeinitialize.Add(bridge->coreWillDeinitialize);
}

BriskSDK* BriskSDK::Instance() {
    // Keeps a late call during teardown from building a new bridge.
    if (*wasDestroyed) return nullptr;
    if (!*instance) StartBriskSDK();
    return instance->Get();
}

bool BriskSDK::WasDestroyed() { return *wasDestroyed; }
bool BriskSDK::IsPaused() { return *isPaused; }

void BriskSDK::Awake() {
    // The banner steps back in when the full-screen ad it stood aside for is over.
    mediationListener = engine::AdMediation::AddListener(engine::ActionT<const engine::AdEvent&>(this, [this](const engine::AdEvent& e) {
        if (e.kind == engine::AdEvent::Kind::Closed || e.kind == engine::AdEvent::Kind::ShowFailed) banner.FullScreenAdEnded();
    }));
}

void BriskSDK::OnDestroy() {
    wasDestroyed = true;
    engine::AdMediation::RemoveListener(mediationListener);
    if (coreInitialized) Core::InitializationSucceeded.Remove(coreInitialized);
    if (coreWillDeinitialize) Core::WillDeinitialize.Remove(coreWillDeinitialize);
}

void BriskSDK::LoadConfiguration() {
    const engine::Json* node = Core::Config().FindNode(configurationNode);
    if (!node) return;
    if (!node->is_object()) {
        Palvane::Log::Error(std::string("BriskSDK: the settings node \"") + configurationNode + "\" is not an object; using no local parameters");
        return;
    }
    configuration = *node;
}

void BriskSDK::OnCoreInitialized() {
    // The delegate is empty when StartBriskSDK called this directly; otherwise it is removed and
    // cleared, so OnDestroy skips it.
    if (coreInitialized) Core::InitializationSucceeded.Remove(coreInitialized);
    coreInitialized = {};
    adsInitialized = true;
    initializationComplete = true;
    engine::AdMediation::LoadBanner();
}

// initializationComplete stays set, so it tells that initialization was reached once, not that ads
// are initialized now.
void BriskSDK::OnCoreWillDeinitialize() { adsInitialized = false; }

void BriskSDK::CheckConsent() {
    // Only warns; the request that called it goes on.
    if (engine::Consent::Status() == engine::ConsentStatus::Undefined) Palvane::Log::Warning(UndefinedConsentMessage);
}

bool BriskSDK::IsRewardedReady(const std::string& placement, bool withCP) {
    CheckConsent();
    BriskSDK* bridge = Instance();
    if (!bridge || !bridge->rewardedMechanism) return false;
    return bridge->rewardedMechanism->IsReady(placement, withCP);
}

bool BriskSDK::ShowInterstitial(const std::string& placement) {
    CheckConsent();
    BriskSDK* bridge = Instance();
    if (!bridge || !bridge->interstitialMechanism) {
        Palvane::Log::Warning("BriskSDK: no interstitial mechanism; \"" + placement + "\" not shown");
        return false;
    }
    if (!bridge->interstitialMechanism->IsReady(placement)) {
        bridge->interstitialMechanism->Decline(placement);
        return true;
    }
    // Told before Show, so that a Closed or ShowFailed event raised during that call would still
    // come after it.
    bridge->banner.FullScreenAdShowing();
    bridge->interstitialMechanism->Show(placement);
    return true;
}

bool BriskSDK::ShowRewarded(const std::string& placement) {
    CheckConsent();
    BriskSDK* bridge = Instance();
    if (!bridge || !bridge->rewardedMechanism) {
        Palvane::Log::Warning("BriskSDK: no rewarded mechanism; \"" + placement + "\" not shown");
        return false;
    }
    if (!bridge->rewardedMechanism->IsReady(placement, true)) {
        bridge->rewardedMechanism->Decline(placement);
        // True tells only that the request reached the mechanism, here as in ShowInterstitial;
        // false means there was no mechanism to take it.
        return true;
    }
    bridge->banner.FullScreenAdShowing();
    bridge->rewardedMechanism->Show(placement);
    return true;
}

REFLECT(BriskSDK)

}  // namespace Quennet::Briskline
