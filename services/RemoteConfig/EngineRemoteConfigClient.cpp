/*
 * Adapts the engine's remote-configuration source to the client interface: queries go straight to
 * the source, and its notifications are raised again as the client's own events. Fetching and
 * initializing both subscribe before they call the source, so a notification raised inside that
 * call still reaches the listeners. The client keeps no copy of the table.
 */
#include "services/RemoteConfig/EngineRemoteConfigClient.h"

#include "engine/core/World.h"
#include "engine/services/RemoteConfigSource.h"
#include "services/Core/ReflectionUtility.h"

namespace Palvane {

namespace {
const bool registered = ReflectionUtility::RegisterType<EngineRemoteConfigClient, IFirebaseRemoteConfig>("EngineRemoteConfigClient");
}

EngineRemoteConfigClient::EngineRemoteConfigClient() = default;

// The source keeps its listeners per world; subscribe once in each world the client is used in.
void EngineRemoteConfigClient::Subscribe() {
    engine::World* world = engine::World::CurrentOrNull();
    // With no current world nothing is recorded, so a later call tries again. A repeated call in
    // the same world stops here; a second subscription would raise each event twice per
    // notification.
    if (!world || subscribedTo_ == world) return;
    subscribedTo_ = world;
    // The lambdas may be called after the client is gone. The lock then fails and the notification
    // is dropped, where a captured `this` would dangle.
    std::weak_ptr<Events> events = events_;
    engine::RemoteConfigSource::OnInitialized(engine::Action::Unowned([events] {
        if (auto e = events.lock()) e->initialized.Raise("FirebaseRemoteConfigInitializedSuccessful");
    }));
    engine::RemoteConfigSource::OnLoaded(engine::ActionT<const engine::RemoteConfigSource::Table&>::Unowned(
        [events](const engine::RemoteConfigSource::Table& table) {
            if (auto e = events.lock()) e->loaded.Raise("RemoteConfigLoadingSucceeded", table);
        }));
    engine::RemoteConfigSource::OnFailed(engine::Action::Unowned([events] {
        if (auto e = events.lock()) e->failed.Raise("RemoteConfigLoadingFailed");
    }));
}

bool EngineRemoteConfigClient::IsRemoteConfigInitialized() const { return engine::RemoteConfigSource::IsInitialized(); }
bool EngineRemoteConfigClient::IsRemoteConfigLoaded() const { return engine::RemoteConfigSource::IsLoaded(); }
bool EngineRemoteConfigClient::IsInitialized() const { return engine::RemoteConfigSource::IsInitialized(); }
const RemoteConfigTable& EngineRemoteConfigClient::RemoteConfig() const { return engine::RemoteConfigSource::Values(); }

void EngineRemoteConfigClient::FetchRemoteConfig() {
    Subscribe();
    engine::RemoteConfigSource::Fetch();
}

void EngineRemoteConfigClient::Initialize() {
    Subscribe();
    engine::RemoteConfigSource::Initialize();
}

void EngineRemoteConfigClient::Deinitialize() {}

}  // namespace Palvane
