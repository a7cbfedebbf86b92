#pragma once

namespace engine {

class Component;

// Code attached to an animator state at run time (Animator::AddBehaviour). The animator calls
// it when the state is entered and left, and when the state machine stops running while the
// state plays (the animator is disabled or destroyed). `stateHash` is the state's full-path hash.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Component* /*animator*/, int /*stateHash*/, int /*layer*/) {}
    virtual void OnStateExit(Component* /*animator*/, int /*stateHash*/, int /*layer*/) {}
    virtual void OnStateMachineExit(Component* /*animator*/, int /*stateHash*/, int /*layer*/) {}
};

}  // namespace engine
