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
class ScriptBase : public engine::Component {
public:
    using Action = Events::Listener;
    using EventRegistry = QZGameBase::EventRegistry;

    // A null callback is ignored.
    void AddEvent(EventName name, const Action& action);
    // Subscribes a method of this component (or of any live object): AddEvent(name, this, &Me::OnX, "OnX").
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    void AddEvent(EventName name, T* self, void (U::*method)(const engine::Boxed&), const char* methodName) {
        AddEvent(name, Action::Bind(static_cast<U*>(self), method, methodName));
    }
    void RemoveEvent(EventName name, const Action& action);
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    void RemoveEvent(EventName name, T* self, void (U::*method)(const engine::Boxed&), const char* methodName) {
        RemoveEvent(name, Action::Bind(static_cast<U*>(self), method, methodName));
    }
    void RemoveAllEvents();
    void InvokeEvent(EventName name, const engine::Boxed& payload = engine::Boxed());
    // One log line per subscription: "Event name: TouchEnd, action: OnTouchEnd".
    void PrintAllRegisteredEvents() const;

    const EventRegistryList& eventList() const { return eventList_; }
    bool safeToGo() const { return safeToGo_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EventRegistryList eventList_;  // takes leftovers off the bus when the component goes
    bool safeToGo_ = false;        // the registry was emptied by a disable and no enable came since
};

}  // namespace QZGameBase

// Arguments for ScriptBase::AddEvent / RemoveEvent naming a method of `this`:
// AddEvent(EventName::TouchEnd, BUS_LISTENER(OnTouchEnd));
#define BUS_LISTENER(Method) this, &std::remove_pointer_t<decltype(this)>::Method, #Method
