/*
 * Runs a process-wide event bus: a map from event number to a listener list, filled on first use
 * with an entry for each declared event. Listeners are called directly, in the order they were
 * added, after the single observer. The lists are copied on write, so a call in progress keeps its
 * snapshot while listeners come and go. EventRegistryList records what its owner subscribed, so
 * that RemoveAll can take it all back.
 */
#include "framework/Events.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"

namespace QZGameBase {

namespace {

struct BusState {
    std::map<int, Events::QZEvent> eventList;
    bool isInitialized = false;
};

BusState& State() {
    static BusState state;
    return state;
}

// The observer lives outside BusState, so this reset leaves it in place.
const bool busReset = engine::ProcessStatics::Register([] { State() = BusState{}; });

Events::Observer& CurrentObserver() {
    static Events::Observer observer;
    return observer;
}

void LogUndefined(const char* what, EventName name, const Events::Listener& listener) {
    engine::Log::Warning("Events: " + std::string(what) + " " + listener.methodName() + " ignored: " +
                         std::to_string(static_cast<int>(name)) + " is not an EventName member");
}

}  // namespace

void Events::QZEvent::Add(const Listener& listener) {
    // A use count above 1 means that something else, such as a running Invoke, still holds this
    // list, so the change goes to a fresh copy.
    if (!listeners_) listeners_ = std::make_shared<std::vector<Listener>>();
    else if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
    listeners_->push_back(listener);
}

void Events::QZEvent::Remove(const Listener& listener) {
    if (!listeners_) return;
    // Searching from the end removes the latest of equal listeners. With A, B, A, removing A
    // matches the last one; its base() is the end, and one step back gives index 2.
    auto it = std::find(listeners_->rbegin(), listeners_->rend(), listener);
    if (it == listeners_->rend()) return;
    // An index, unlike an iterator, also fits the copy that may be made next.
    auto index = std::distance(listeners_->begin(), std::prev(it.base()));
    if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
    listeners_->erase(listeners_->begin() + index);
}

void Events::QZEvent::Invoke(const engine::Boxed& payload) const {
    if (!listeners_) return;
    // Holding the list makes Add and Remove copy it, so a listener removed during the call still
    // gets this event, and one added waits for the next.
    std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    for (const Listener& listener : *snapshot) listener(payload);
}

const std::vector<Events::Listener>& Events::QZEvent::Listeners() const {
    static const std::vector<Listener> none;
    return listeners_ ? *listeners_ : none;
}

void Events::Initialize() {
    BusState& s = State();
    if (s.isInitialized) return;
    s.eventList.clear();
    try {
        for (EventName name : AllEventNames()) s.eventList[static_cast<int>(name)] = QZEvent{};
    } catch (...) {
        // A failed fill still counts as initialized, so later calls work with the entries made so
        // far and do not try again.
        s.isInitialized = true;
        throw;
    }
    s.isInitialized = true;
}

bool Events::IsInitialized() { return State().isInitialized; }

void Events::AddEvent(EventName name, const Listener& listener) {
    Initialize();
    if (QZEvent* e = GetEvent(name)) e->Add(listener);
    else LogUndefined("listener", name, listener);
}

void Events::RemoveEvent(EventName name, const Listener& listener) {
    Initialize();
    if (QZEvent* e = GetEvent(name)) e->Remove(listener);
    else LogUndefined("removal of", name, listener);
}

Events::QZEvent* Events::GetEvent(EventName name) {
    Initialize();
    auto& list = State().eventList;
    auto it = list.find(static_cast<int>(name));
    // Map entries do not move, so the pointer holds until the bus is reset.
    return it == list.end() ? nullptr : &it->second;
}

void Events::InvokeEvent(EventName name, const engine::Boxed& payload) {
    QZEvent* e = GetEvent(name);
    if (!e) return;
    if (const Observer& observer = CurrentObserver()) observer(name, payload);
    e->Invoke(payload);
}

void Events::SetObserver(Observer observer) { CurrentObserver() = std::move(observer); }

void EventRegistryList::Add(EventName name, const Events::Listener& action) {
    if (!action) return;
    // An undefined event is not recorded, but still goes to AddEvent, which logs the warning.
    if (IsDefined(name)) records_.push_back({name, action});
    Events::AddEvent(name, action);
}

void EventRegistryList::Remove(EventName name, const Events::Listener& action) {
    EventRegistry record{name, action};
    auto it = std::find(records_.begin(), records_.end(), record);
    if (it != records_.end()) records_.erase(it);
    Events::RemoveEvent(name, action);
}

void EventRegistryList::RemoveAll() {
    std::vector<EventRegistry> records;
    // Swapping first empties the list and lets the loop run over records that nothing else can
    // change.
    records.swap(records_);
    for (const EventRegistry& r : records) Events::RemoveEvent(r.name, r.action);
}

}  // namespace QZGameBase

namespace QZGameBase {

void BusSubscriber::PrintAllRegisteredEvents() const {
    for (const EventRegistry& r : eventList_.records()) {
        const char* name = EventNameToString(r.name);
        engine::Log::Info(std::string("Event name: ") + (name ? name : std::to_string(static_cast<int>(r.name))) +
                          ", action: " + r.action.methodName());
    }
}

}  // namespace QZGameBase
