#pragma once
#include "engine/core/Component.h"

namespace engine {

class Object;

// Fades and gates a subtree: alphas multiply down the chain and the input flags are and-ed,
// up to and including a group that ignores its parents. A disabled group counts for nothing.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups on `element` and above it make of it.
    static State Resolve(const Object& element);
};

}  // namespace engine
