/*
 * Builds the remote-configuration client on demand and keeps it in a process static, so later
 * calls skip the type lookup and return the same shared object.
 */
#include "services/RemoteConfig/FirebaseRemoteConfigWrapper.h"

#include <stdexcept>

#include "services/Palvane/Log.h"
#include "engine/core/ProcessStatics.h"
#include "services/Core/ReflectionUtility.h"

namespace Palvane {

namespace {
engine::ProcessStatic<std::shared_ptr<IFirebaseRemoteConfig>> firebaseRemoteConfig;
}

std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
    if (*firebaseRemoteConfig) return *firebaseRemoteConfig;
    auto types = ReflectionUtility::GetInheritingTypes<IFirebaseRemoteConfig>();
    // Thrown before anything is stored, so the holder stays empty and the next call searches
    // again.
    if (types.empty()) throw std::runtime_error("No Firebase Remote Config implementation found.");
    firebaseRemoteConfig = ReflectionUtility::CreateInstance<IFirebaseRemoteConfig>(types.front());
    Palvane::Log::Info("Created: " + types.front()->name);
    return *firebaseRemoteConfig;
}

}  // namespace Palvane
