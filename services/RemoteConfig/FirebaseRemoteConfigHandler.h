#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/Core/IRemoteConfigHandler.h"
#include "services/RemoteConfig/IFirebaseRemoteConfig.h"

namespace Palvane {

class IFirebase;

// Fetches the remote table while the framework initializes and applies the configuration patch
// published under the node's coreDiffKey. Its callback runs exactly once per Initialize: after a
// fetch that worked, one that failed (a client that cannot come up counts as one), or at once
// when no key is configured.
class FirebaseRemoteConfigHandler : public IRemoteConfigHandler {
public:
    // Takes both clients; throws when either has no implementation.
    FirebaseRemoteConfigHandler();
    FirebaseRemoteConfigHandler(std::shared_ptr<IFirebase> firebase, std::shared_ptr<IFirebaseRemoteConfig> firebaseRemoteConfig);
    ~FirebaseRemoteConfigHandler() override;
    FirebaseRemoteConfigHandler(const FirebaseRemoteConfigHandler&) = delete;
    FirebaseRemoteConfigHandler& operator=(const FirebaseRemoteConfigHandler&) = delete;

    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;

    bool ApplyPatchFromRemoteConfig(const std::string& diff);

private:
    void Fetch();
    void OnLoadingSucceeded(const RemoteConfigTable& table);
    void OnLoadingFailed();
    void RemoveLoadingHandlers();
    void RemoveStartHandlers();
    void Complete();

    std::string coreDiffKey;
    std::function<void()> coreConfigPatchingCompletedCallback;
    bool callbackPending = false;
    bool fetchStarted = false;
    std::shared_ptr<IFirebase> firebase;
    std::shared_ptr<IFirebaseRemoteConfig> firebaseRemoteConfig;

    // Subscriptions, kept so each can be removed again.
    engine::Delegate<> onCoreInitialized, onCoreInitializationFailed, onClientInitialized, onClientInitializationFailed,
        onLoadingFailed;
    engine::Delegate<const RemoteConfigTable&> onLoadingSucceeded;
};

}  // namespace Palvane
