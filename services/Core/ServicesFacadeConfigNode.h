#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/Core/ConfigNode.h"

namespace Palvane {

// The facade's own settings (data/config/servicesFacade.json).
class ServicesFacadeConfigNode : public ConfigNode {
public:
    static constexpr std::string_view NodeKey = "servicesFacade";

    bool initializeCoreAutomatically = true;
    bool waitForRemoteConfig = false;
    std::string remoteConfigHandlerTypeName;  // a type registered with ReflectionUtility; empty: none
    engine::Json servicesConfig = engine::Json::object();
    std::vector<std::string> ignoredInitializationFailureTypes;

    void Read(const engine::Json& node) override;
};

}  // namespace Palvane
