#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quennet::Briskline {

// Rewarded videos of the ad-mediation SDK.
class RewardedMechanism : public engine::Component {
public:
    // Our ad set-up has no cross-promotion videos, so `withCP` adds nothing to the answer.
    bool IsReady(const std::string& placement, bool withCP) const;
    void Show(const std::string& placement);
    // As for interstitials: the mediation reports the declined show as failed.
    void Decline(const std::string& placement);
};

}  // namespace Quennet::Briskline
