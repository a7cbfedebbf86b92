#pragma once
#include <string>
#include <type_traits>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/Events.h"

namespace engine {
class Component;
}

namespace QZGameBase {

// Base of behaviours attached to animation states: it keeps the bus subscriptions it makes and
// takes them off the bus when its state, or the state machine, is left. It is an engine entity,
// so a listener bound to a behaviour that is gone is skipped.
class StateBase : public engine::Entity, public BusSubscriber, public engine::StateMachineBehaviour {
public:
    using EventRegistry = QZGameBase::EventRegistry;

    // Called by the animator that runs the state; none of them reads its arguments. A subclass
    // that overrides one calls this base's handler too.
    void OnStateEnter(engine::Component* animator, int stateHash, int layer) override;
    void OnStateExit(engine::Component* animator, int stateHash, int layer) override;
    void OnStateMachineExit(engine::Component* animator, int stateHash, int layer) override;

    bool safeToGo() const { return safeToGo_; }
    std::string DebugPath() const override { return "StateBase"; }

private:
    void Leave();

    bool safeToGo_ = false;
};

}  // namespace QZGameBase
