#pragma once
#include "engine/core/Boxed.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Points its object's virtual camera, or its progress bar, at the body that announced itself.
class CustomTargetSetter : public ScriptBase {
public:
    bool setVCam = false;

    void OnEnable() override;
    void SetTarget(const engine::Boxed& payload);
};

}  // namespace QZGameBase
