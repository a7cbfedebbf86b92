/*
 * Implements IFirebase on the engine's analytics client: events and initialization go to that
 * client, while consent, the ids and the set of once-only names are held in this object.
 */
#pragma once
#include <set>
#include <string>

#include "services/CrossPromo/IFirebase.h"

namespace Palvane {

// The analytics client over the platform's analytics client (one JSON line per event).
class EngineAnalyticsClient : public IFirebase {
public:
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool hasConsent) override { consent = hasConsent; }
    void SetUserId(const std::string& userId) override { this->userId = userId; }
    void SetUserPropertyString(const std::string& name, const std::string& propertyString) override;
    std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(const std::string& id) override { appInstanceId = id; }
    bool IsInitialized() const override;
    void Initialize() override;
    void Deinitialize() override {}

private:
    bool consent = true;
    std::string userId;
    std::string appInstanceId;
    // Filled by LogEventOnce only; a plain LogEvent neither reads nor adds to it. It lives as long
    // as the object, so a new object sends each name again.
    std::set<std::string> loggedOnce;
};

}  // namespace Palvane
