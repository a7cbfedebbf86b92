#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
}

// Shows one set of objects and hides another on bus events; an event in both lists shows first.
class ObjectActivator : public QZGameBase::ScriptBase {
public:
    std::vector<QZGameBase::EventName> activateOn;
    std::vector<engine::Ref<engine::Object>> activateObject;
    std::vector<QZGameBase::EventName> deactivateOn;
    std::vector<engine::Ref<engine::Object>> deactivateObject;

    void OnEnable() override;
    void ActivateObjects(const engine::Boxed& o);
    void DeactivateObjects(const engine::Boxed& o);
};
