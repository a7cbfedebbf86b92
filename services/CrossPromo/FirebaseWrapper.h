#pragma once
#include <memory>

#include "services/CrossPromo/IFirebase.h"

namespace Palvane {

// The one analytics client of the process.
class FirebaseWrapper {
public:
    FirebaseWrapper() = delete;
    // Created on first use from the first registered implementation of IFirebase; throws
    // std::runtime_error when none is registered.
    static std::shared_ptr<IFirebase> Firebase();
};

}  // namespace Palvane
