#pragma once
#include <memory>

#include "services/RemoteConfig/IFirebaseRemoteConfig.h"

namespace Palvane {

// The one remote-configuration client of the process.
class FirebaseRemoteConfigWrapper {
public:
    FirebaseRemoteConfigWrapper() = delete;
    // Created on first use from the first registered implementation of IFirebaseRemoteConfig;
    // throws std::runtime_error when none is registered.
    static std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfig();
};

}  // namespace Palvane
