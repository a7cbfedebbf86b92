#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quennet::Briskline {

// Interstitials of the ad-mediation SDK. Readiness is the mediation's own, so a declined
// show is exactly one the mediation would refuse.
class InterstitialMechanism : public engine::Component {
public:
    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement);
    // A show the bridge declines still goes to the mediation, which answers it with its
    // show-failed event, so whoever froze the game for the ad hears back.
    void Decline(const std::string& placement);
};

}  // namespace Quennet::Briskline
