/*
 * Offers the shared remote-configuration client as a framework service, created through a factory
 * registered with Core. The service has no state or events of its own: calls are forwarded to the
 * client that the wrapper returns.
 */
#include "services/RemoteConfig/FirebaseRemoteConfigService.h"

#include "services/Core/Core.h"
#include "services/RemoteConfig/FirebaseRemoteConfigWrapper.h"

namespace Palvane {

namespace {
const bool registered = Core::AddServiceFactory<IFirebaseRemoteConfigService>(
    [] { return std::make_shared<FirebaseRemoteConfigService>(); });
}

// The result is dropped on purpose: looking the client up here means that a lookup which throws
// stops the service from being built.
FirebaseRemoteConfigService::FirebaseRemoteConfigService() { FirebaseRemoteConfigWrapper::FirebaseRemoteConfig(); }

// Looked up anew on each call. The service holds no pointer itself, so the reference is valid only
// while something else owns the client.
IFirebaseRemoteConfig& FirebaseRemoteConfigService::Client() const { return *FirebaseRemoteConfigWrapper::FirebaseRemoteConfig(); }

CoreEvent& FirebaseRemoteConfigService::FirebaseRemoteConfigInitializedSuccessful() {
    return Client().FirebaseRemoteConfigInitializedSuccessful();
}
ServiceEvent<const RemoteConfigTable&>& FirebaseRemoteConfigService::RemoteConfigLoadingSucceeded() {
    return Client().RemoteConfigLoadingSucceeded();
}
CoreEvent& FirebaseRemoteConfigService::RemoteConfigLoadingFailed() { return Client().RemoteConfigLoadingFailed(); }
bool FirebaseRemoteConfigService::IsRemoteConfigInitialized() const { return Client().IsRemoteConfigInitialized(); }
bool FirebaseRemoteConfigService::IsRemoteConfigLoaded() const { return Client().IsRemoteConfigLoaded(); }
const RemoteConfigTable& FirebaseRemoteConfigService::RemoteConfig() const { return Client().RemoteConfig(); }
void FirebaseRemoteConfigService::FetchRemoteConfig() { Client().FetchRemoteConfig(); }

// True says that the client's initialization was requested without an exception, not that the
// client is up; IsRemoteConfigInitialized tells that.
bool FirebaseRemoteConfigService::Initialize() {
    Client().Initialize();
    return true;
}
void FirebaseRemoteConfigService::Deinitialize() { Client().Deinitialize(); }

}  // namespace Palvane
