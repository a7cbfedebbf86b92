#pragma once
#include <type_traits>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Delegate.h"
#include "framework/EventName.h"

namespace QZGameBase {

// The process-wide bus. Raising is synchronous: when InvokeEvent returns, every listener has run.
class Events {
public:
    using Listener = engine::Delegate<const engine::Boxed&>;
    using Observer = std::function<void(EventName, const engine::Boxed&)>;

    // The listeners of one event, in the order they were added; a pair may be present twice.
    class QZEvent {
    public:
        void Add(const Listener& listener);
        // Takes out the most recently added equal pair, as removing from a multicast does.
        void Remove(const Listener& listener);
        // Over the list as it stood when the raise began: listeners added or removed meanwhile
        // neither join this raise nor make it skip one.
        void Invoke(const engine::Boxed& payload) const;
        std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }
        const std::vector<Listener>& Listeners() const;

    private:
        // Shared with the raises running over it; changed in place only when none is.
        std::shared_ptr<std::vector<Listener>> listeners_;
    };

    Events() = delete;

    // Builds one empty list per member, once per process.
    static void Initialize();
    static bool IsInitialized();

    // A number that names no member is ignored, with a log line.
    static void AddEvent(EventName name, const Listener& listener);
    static void RemoveEvent(EventName name, const Listener& listener);
    // Null for a number that names no member.
    static QZEvent* GetEvent(EventName name);
    // A number that names no member raises nothing. A listener's failure ends the raise there
    // and goes to the caller.
    static void InvokeEvent(EventName name, const engine::Boxed& payload = engine::Boxed());

    // Sees every raise of a member before its listeners do (the headless trace). It outlives
    // process resets: the runner installs it once.
    static void SetObserver(Observer observer);
};

// One subscription an owner holds, so that it can take it off the bus again.
struct EventRegistry {
    EventName name = EventName::Undefined;
    Events::Listener action;
    bool operator==(const EventRegistry& o) const { return name == o.name && action == o.action; }
};

// The subscriptions one owner made, in the order it made them. Whatever is still listed when the
// list goes away is taken off the bus, so no listener outlives its owner.
class EventRegistryList {
public:
    EventRegistryList() = default;
    ~EventRegistryList() { RemoveAll(); }
    EventRegistryList(const EventRegistryList&) = delete;
    EventRegistryList& operator=(const EventRegistryList&) = delete;

    // A null callback is ignored; a number that names no member is refused by the bus.
    void Add(EventName name, const Events::Listener& action);
    // Drops the first equal record, if any, and asks the bus to remove the pair in every case.
    void Remove(EventName name, const Events::Listener& action);
    // Takes every record off the bus, in list order, and empties the list.
    void RemoveAll();

    const std::vector<EventRegistry>& records() const { return records_; }
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }

private:
    std::vector<EventRegistry> records_;
};

// The bus operations of an owner that keeps its subscriptions (components and state behaviours).
class BusSubscriber {
public:
    using Action = Events::Listener;

    // A null callback is ignored.
    void AddEvent(EventName name, const Action& action) { eventList_.Add(name, action); }
    // Subscribes a method of a live object: AddEvent(name, this, &Me::OnX, "OnX").
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    void AddEvent(EventName name, T* self, void (U::*method)(const engine::Boxed&), const char* methodName) {
        AddEvent(name, Action::Bind(static_cast<U*>(self), method, methodName));
    }
    void RemoveEvent(EventName name, const Action& action) { eventList_.Remove(name, action); }
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    void RemoveEvent(EventName name, T* self, void (U::*method)(const engine::Boxed&), const char* methodName) {
        RemoveEvent(name, Action::Bind(static_cast<U*>(self), method, methodName));
    }
    void RemoveAllEvents() { eventList_.RemoveAll(); }
    void InvokeEvent(EventName name, const engine::Boxed& payload = engine::Boxed()) { Events::InvokeEvent(name, payload); }
    // One log line per subscription: "Event name: TouchEnd, action: OnTouchEnd".
    void PrintAllRegisteredEvents() const;

    const EventRegistryList& eventList() const { return eventList_; }

private:
    EventRegistryList eventList_;  // takes leftovers off the bus when the owner goes
};

}  // namespace QZGameBase
