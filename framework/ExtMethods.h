#pragma once
#include "engine/core/Object.h"

namespace QZGameBase {

struct ExtMethods {
    // True deactivates the object, false activates it. A missing object is skipped.
    static void SetDeactive(engine::Object* object, bool val) {
        if (object) object->SetActive(!val);
    }
};

}  // namespace QZGameBase
