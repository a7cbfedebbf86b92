/*
 * Records played haptic patterns with their unscaled time in a module of the current World, which
 * also holds the on/off switch. A new World therefore starts with haptics on and an empty history.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct HapticsState : WorldModule {
    bool enabled = true;
    std::vector<Haptics::Played> history;
};
HapticsState& State() { return World::Current().Module<HapticsState>(); }
}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::SoftImpact: return "SoftImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
    }
    return "?";
}

void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Haptics::IsEnabled() { return State().enabled; }

void Haptics::Play(HapticPattern pattern) {
    HapticsState& s = State();
    // Patterns played while off are dropped, not queued, so turning haptics on again replays
    // nothing.
    if (s.enabled) s.history.push_back({pattern, Time::unscaledTimeExact});
}

const std::vector<Haptics::Played>& Haptics::History() { return State().history; }

}  // namespace engine
