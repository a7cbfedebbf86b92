/*
 * Combines the canvas groups from an element up to the root into one state; alphas of 0.5 on the
 * element and 0.5 on its parent give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT(CanvasGroup, FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups))

CanvasGroup::State CanvasGroup::Resolve(const Object& element) {
    State s;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the object's whole list, so other groups beside the ignoring one still
        // count.
        if (stop) break;
    }
    return s;
}

}  // namespace engine
