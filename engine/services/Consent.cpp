/*
 * Keeps one consent status per World, starting as Granted; setting it notifies nobody.
 */
#include "engine/services/Consent.h"

#include "engine/core/World.h"

namespace engine {

namespace {
struct ConsentState : WorldModule {
    ConsentStatus status = ConsentStatus::Granted;
};
}  // namespace

ConsentStatus Consent::Status() { return World::Current().Module<ConsentState>().status; }
void Consent::SetStatus(ConsentStatus status) { World::Current().Module<ConsentState>().status = status; }

}  // namespace engine
