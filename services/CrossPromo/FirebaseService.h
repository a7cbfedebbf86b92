#pragma once
#include "services/CrossPromo/IFirebaseService.h"

namespace Palvane {

// Forwards to the process's analytics client.
class FirebaseService : public IFirebaseService {
public:
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
};

}  // namespace Palvane
