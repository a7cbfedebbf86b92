#pragma once
#include <map>
#include <string>

#include "services/Core/CoreEvent.h"
#include "services/RemoteConfig/ServiceEvent.h"

namespace Palvane {

// The fetched remote table: string keys to string values.
using RemoteConfigTable = std::map<std::string, std::string>;

// The remote-configuration client the framework talks to; the concrete one is registered with
// ReflectionUtility and created by FirebaseRemoteConfigWrapper.
class IFirebaseRemoteConfig {
public:
    virtual ~IFirebaseRemoteConfig() = default;

    virtual CoreEvent& FirebaseRemoteConfigInitializedSuccessful() = 0;
    virtual ServiceEvent<const RemoteConfigTable&>& RemoteConfigLoadingSucceeded() = 0;
    virtual CoreEvent& RemoteConfigLoadingFailed() = 0;
    // Raised when the client cannot come up; the handler then counts the fetch as failed
    // instead of waiting for an initialized event that never comes.
    virtual CoreEvent& FirebaseRemoteConfigInitializationFailed() = 0;

    virtual bool IsRemoteConfigInitialized() const = 0;
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual const RemoteConfigTable& RemoteConfig() const = 0;  // the last fetched table

    virtual void FetchRemoteConfig() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Palvane
