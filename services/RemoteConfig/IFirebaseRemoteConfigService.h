#pragma once
#include "services/RemoteConfig/IFirebaseRemoteConfig.h"

namespace Palvane {

// What the game sees of remote configuration: the fetched table and when a fetch succeeded.
class IFirebaseRemoteConfigService {
public:
    virtual ~IFirebaseRemoteConfigService() = default;

    virtual CoreEvent& FirebaseRemoteConfigInitializedSuccessful() = 0;
    virtual ServiceEvent<const RemoteConfigTable&>& RemoteConfigLoadingSucceeded() = 0;
    virtual CoreEvent& RemoteConfigLoadingFailed() = 0;
    virtual bool IsRemoteConfigInitialized() const = 0;
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual const RemoteConfigTable& RemoteConfig() const = 0;
    virtual void FetchRemoteConfig() = 0;
};

}  // namespace Palvane
