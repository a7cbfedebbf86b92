/*
 * Forwards the readiness checks and show requests of both ad mechanisms straight to
 * engine::AdMediation, keeping no state, and registers the components for reflection.
 */
#include "engine/core/Reflection.h"
#include "engine/services/AdMediation.h"
#include "services/Quennet/AnalyticsTracker.h"
#include "services/Quennet/InterstitialMechanism.h"
#include "services/Quennet/RewardedMechanism.h"

namespace Quennet::Briskline {

bool InterstitialMechanism::IsReady(const std::string& placement) const {
    return engine::AdMediation::IsReady(engine::AdType::Interstitial, placement);
}
void InterstitialMechanism::Show(const std::string& placement) { engine::AdMediation::ShowInterstitial(placement); }
// Makes the same mediation call as Show; BriskSDK takes this path when IsReady is false.
void InterstitialMechanism::Decline(const std::string& placement) { engine::AdMediation::ShowInterstitial(placement); }

// The unnamed flag has no effect on the answer.
bool RewardedMechanism::IsReady(const std::string& placement, bool) const {
    return engine::AdMediation::IsReady(engine::AdType::Rewarded, placement);
}
void RewardedMechanism::Show(const std::string& placement) { engine::AdMediation::ShowRewarded(placement); }
void RewardedMechanism::Decline(const std::string& placement) { engine::AdMediation::ShowRewarded(placement); }

REFLECT(InterstitialMechanism)
REFLECT(RewardedMechanism)
REFLECT(AnalyticsTracker)

}  // namespace Quennet::Briskline
