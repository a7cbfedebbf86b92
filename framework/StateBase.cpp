/*
 * Drops the bus subscriptions on whichever exit comes first; the flag makes further exits do
 * nothing until the next enter.
 */
#include "framework/StateBase.h"

namespace QZGameBase {

void StateBase::OnStateEnter(engine::Component*, int, int) { safeToGo_ = false; }

void StateBase::OnStateExit(engine::Component*, int, int) { Leave(); }

void StateBase::OnStateMachineExit(engine::Component*, int, int) { Leave(); }

void StateBase::Leave() {
    if (safeToGo_) return;
    RemoveAllEvents();
    safeToGo_ = true;
}

}  // namespace QZGameBase
