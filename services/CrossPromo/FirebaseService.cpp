/*
 * Registers the analytics service with Core as a factory and hands each event to the client that
 * FirebaseWrapper returns.
 */
#include <memory>

#include "services/Core/Core.h"
#include "services/CrossPromo/FirebaseWrapper.h"
#include "services/CrossPromo/FirebaseService.h"

namespace Palvane {

namespace {
const bool registered = Core::AddServiceFactory<IFirebaseService>([] { return std::make_shared<FirebaseService>(); });
}

// The client is fetched on each call, so the first event may create it or throw
// std::runtime_error.
void FirebaseService::LogEvent(const std::string& eventName) { FirebaseWrapper::Firebase()->LogEvent(eventName); }
void FirebaseService::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    FirebaseWrapper::Firebase()->LogEvent(eventName, parameters);
}

}  // namespace Palvane
