#pragma once
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
}

// The red and green lamps; red stays on once time is up.
class SquidColorControl : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Object> redLight;
    engine::Ref<engine::Object> greenLight;

    void OnEnable() override;
    void Green(const engine::Boxed&);
    void Red(const engine::Boxed&);
    void TimeEnd(const engine::Boxed&);

private:
    void Show(bool green);
    bool ended = false;
};
