#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "framework/Events.h"

namespace QZGameBase {

// Base of the game's components: it keeps the bus subscriptions it makes, and takes them off
// the bus, and stops its routines, when it is disabled or destroyed.
//
// A subclass that overrides OnEnable, OnDisable or OnDestroy calls this base's handler too
// (OnDestroy at its end).
class ScriptBase : public engine::Component, public BusSubscriber {
public:
    using EventRegistry = QZGameBase::EventRegistry;

    bool safeToGo() const { return safeToGo_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool safeToGo_ = false;        // the registry was emptied by a disable and no enable came since
};

}  // namespace QZGameBase

// Arguments for ScriptBase::AddEvent / RemoveEvent naming a method of `this`:
// AddEvent(EventName::TouchEnd, BUS_LISTENER(OnTouchEnd));
#define BUS_LISTENER(Method) this, &std::remove_pointer_t<decltype(this)>::Method, #Method
