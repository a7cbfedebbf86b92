#pragma once
#include <memory>

#include "services/RemoteConfig/IFirebaseRemoteConfig.h"

namespace Palvane {

// The remote-configuration client over the platform's remote-configuration source.
class EngineRemoteConfigClient : public IFirebaseRemoteConfig {
public:
    EngineRemoteConfigClient();

    CoreEvent& FirebaseRemoteConfigInitializedSuccessful() override { return events_->initialized; }
    ServiceEvent<const RemoteConfigTable&>& RemoteConfigLoadingSucceeded() override { return events_->loaded; }
    CoreEvent& RemoteConfigLoadingFailed() override { return events_->failed; }
    CoreEvent& FirebaseRemoteConfigInitializationFailed() override { return events_->initializationFailed; }

    bool IsRemoteConfigInitialized() const override;
    bool IsRemoteConfigLoaded() const override;
    bool IsInitialized() const override;
    const RemoteConfigTable& RemoteConfig() const override;

    void FetchRemoteConfig() override;
    void Initialize() override;
    void Deinitialize() override;

private:
    struct Events {
        CoreEvent initialized, failed, initializationFailed;
        ServiceEvent<const RemoteConfigTable&> loaded;
    };
    void Subscribe();

    // The source's listeners reach the events through a weak pointer, so they outlive nothing.
    std::shared_ptr<Events> events_ = std::make_shared<Events>();
    const void* subscribedTo_ = nullptr;  // the world subscribed in
};

}  // namespace Palvane
