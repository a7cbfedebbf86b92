#pragma once
#include <string>

#include "services/CrossPromo/IFirebase.h"

namespace Palvane {

// The analytics service the game logs named events through.
class IFirebaseService {
public:
    virtual ~IFirebaseService() = default;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace Palvane
