/*
 * Creates the analytics client at the first request and returns the stored one afterwards.
 */
#include "services/CrossPromo/FirebaseWrapper.h"

#include <stdexcept>

#include "services/Palvane/Log.h"
#include "engine/core/ProcessStatics.h"
#include "services/Core/ReflectionUtility.h"

namespace Palvane {

namespace {
engine::ProcessStatic<std::shared_ptr<IFirebase>> firebase;
}

std::shared_ptr<IFirebase> FirebaseWrapper::Firebase() {
    if (*firebase) return *firebase;
    auto types = ReflectionUtility::GetInheritingTypes<IFirebase>();
    if (types.empty()) throw std::runtime_error("No Firebase implementation found.");
    // When several types are registered, the first in the list is used and the others are not
    // created here.
    firebase = ReflectionUtility::CreateInstance<IFirebase>(types.front());
    Palvane::Log::Info("Created: " + types.front()->name);
    return *firebase;
}

}  // namespace Palvane
