#include "framework/StateBase.h"

namespace QZGameBase {

void StateBase::AddEvent(EventName name, const Action& action) { eventList_.Add(name, action); }

void StateBase::RemoveEvent(EventName name, const Action& action) { eventList_.Remove(name, action); }

void StateBase::RemoveAllEvents() { eventList_.RemoveAll(); }

void StateBase::InvokeEvent(EventName name, const engine::Boxed& payload) { Events::InvokeEvent(name, payload); }

void StateBase::OnStateEnter(engine::Component*, int, int) { safeToGo_ = false; }

void StateBase::OnStateExit(engine::Component*, int, int) { Leave(); }

void StateBase::OnStateMachineExit(engine::Component*, int, int) { Leave(); }

void StateBase::Leave() {
    if (safeToGo_) return;
    RemoveAllEvents();
    safeToGo_ = true;
}

}  // namespace QZGameBase
