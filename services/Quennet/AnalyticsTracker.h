#pragma once
#include "engine/core/Component.h"

namespace Quennet::Briskline {

// The bridge's own ad analytics; our build reports ads through the game's analytics glue only.
class AnalyticsTracker : public engine::Component {};

}  // namespace Quennet::Briskline
