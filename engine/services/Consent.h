#pragma once

namespace engine {

enum class ConsentStatus { Undefined, Granted, Denied };

// The player's advertising consent as the consent service holds it. Granted by default in our
// build; tests set the others. Needs a running World.
class Consent {
public:
    static ConsentStatus Status();
    static void SetStatus(ConsentStatus status);
    static bool IsDefined() { return Status() != ConsentStatus::Undefined; }
};

}  // namespace engine
