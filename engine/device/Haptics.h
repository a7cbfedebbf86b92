#pragma once
#include <vector>


namespace engine {

// The standard patterns of the phone's haptics facility.
enum class HapticPattern { Selection, Success, Failure, SoftImpact, HeavyImpact };
const char* HapticPatternName(HapticPattern pattern);  // "Selection", "Success", ...

// Haptic feedback. Headless it records each pattern played while haptics are on.
class Haptics {
public:
    struct Played {
        HapticPattern pattern;
        double time;  // unscaled seconds
    };

    static void SetEnabled(bool enabled);  // the player's setting; on by default
    static bool IsEnabled();
    static void Play(HapticPattern pattern);  // nothing while off
    static const std::vector<Played>& History();
};

}  // namespace engine
