/*
 * Gives the game one object that is both a CoreService, with start and stop overrides, and the
 * narrow interface through which remote values are read and fetched.
 */
#pragma once
#include <memory>

#include "services/Core/CoreService.h"
#include "services/RemoteConfig/IFirebaseRemoteConfigService.h"

namespace Palvane {

// The game's door to remote configuration: every member forwards to the process's client.
class FirebaseRemoteConfigService : public CoreService, public IFirebaseRemoteConfigService {
public:
    FirebaseRemoteConfigService();

    CoreEvent& FirebaseRemoteConfigInitializedSuccessful() override;
    ServiceEvent<const RemoteConfigTable&>& RemoteConfigLoadingSucceeded() override;
    CoreEvent& RemoteConfigLoadingFailed() override;
    bool IsRemoteConfigInitialized() const override;
    bool IsRemoteConfigLoaded() const override;
    // Hands out a reference, so a caller that needs a stable snapshot must copy the table.
    const RemoteConfigTable& RemoteConfig() const override;
    void FetchRemoteConfig() override;

    bool Initialize() override;
    void Deinitialize() override;
    std::string TypeName() const override { return "FirebaseRemoteConfigService"; }

private:
    // Const, yet yields a mutable client, so const queries and FetchRemoteConfig can share it.
    IFirebaseRemoteConfig& Client() const;
};

}  // namespace Palvane
