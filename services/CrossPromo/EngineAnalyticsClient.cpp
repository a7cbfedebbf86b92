/*
 * Passes events to the platform's analytics client and registers the class by name, so
 * FirebaseWrapper can find and create it without naming it.
 */
#include "services/CrossPromo/EngineAnalyticsClient.h"

#include "engine/services/AnalyticsClient.h"
#include "services/Core/ReflectionUtility.h"

namespace Palvane {

namespace {
// A namespace-scope initializer, so the registration runs during static initialization with no
// explicit call.
const bool registered = ReflectionUtility::RegisterType<EngineAnalyticsClient, IFirebase>("EngineAnalyticsClient");
}

void EngineAnalyticsClient::LogEvent(const std::string& eventName) { engine::AnalyticsClient::LogEvent(eventName); }

void EngineAnalyticsClient::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    engine::Json params = engine::Json::object();
    // Values stay strings: a parameter "level" with the text "3" is sent as "3", not as a number.
    for (const auto& [name, value] : parameters) params[name] = value;
    engine::AnalyticsClient::LogEvent(eventName, params);
}

void EngineAnalyticsClient::LogEventOnce(const std::string& eventName) {
    // insert().second is false for a name this object has already sent, so a repeat stops here.
    if (!loggedOnce.insert(eventName).second) return;
    LogEvent(eventName);
}

// The platform client keeps no user properties.
void EngineAnalyticsClient::SetUserPropertyString(const std::string&, const std::string&) {}

bool EngineAnalyticsClient::IsInitialized() const { return engine::AnalyticsClient::IsInitialized(); }
void EngineAnalyticsClient::Initialize() { engine::AnalyticsClient::Initialize(); }

}  // namespace Palvane
