#pragma once
#include <map>

#include "engine/core/ProcessStatics.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Turns the platform's touches into the bus's TouchBegin / TouchHold / TouchEnd, one finger at
// a time, leaving out touches that start on the interface.
class TouchController : public ScriptBase {
public:
    // When false, no touch is reported at all.
    static inline engine::ProcessStatic<bool> IsTouchEnabled{true};

    std::map<int, bool> isTouching;

    void Awake() override;
    void Update() override;

    void TouchBegin(int fingerId);
    void TouchHold(int fingerId);
    void TouchEnd(int fingerId);
};

}  // namespace QZGameBase
