#include "services/Core/ServicesFacadeConfigNode.h"

namespace Palvane {

void ServicesFacadeConfigNode::Read(const engine::Json& node) {
    Field(node, "initializeCoreAutomatically", initializeCoreAutomatically);
    Field(node, "waitForRemoteConfig", waitForRemoteConfig);
    Field(node, "remoteConfigHandlerTypeName", remoteConfigHandlerTypeName);
    Field(node, "servicesConfig", servicesConfig);
    Field(node, "ignoredInitializationFailureTypes", ignoredInitializationFailureTypes);
}

}  // namespace Palvane
