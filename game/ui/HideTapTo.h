#pragma once
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
}

// Takes the "tap to begin" hint away at the first touch's end.
class HideTapTo : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Object> tapToBegin;

    void OnEnable() override;
    void HideTouchToBegin(const engine::Boxed&);
};
