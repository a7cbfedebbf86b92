/*
 * Turns each frame's touches into pointer calls on interface components and keeps the selected
 * one. A module of the world holds the enabled event systems and the open presses by finger, and
 * its input hook runs Process on the first active system. RaycastTop finds the graphic under a
 * touch, and HandlerAt climbs from it to the component that takes the press. That component then
 * gets the drags and the release, and the click if the touch ends over it again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

REFLECT(EventSystem)

namespace {

// The event systems of a World and the presses in progress, by finger.
class UiModule : public WorldModule {
public:
    UiModule() {
        // Touches must be up to date before they are turned into clicks: the input module's
        // hook goes in first.
        World::Current().Module<InputModule>();
        World::Current().AddHook(Phase::Input, [] {
            if (EventSystem* es = EventSystem::current()) es->Process();
        });
    }

    struct Press {
        Ref<Object> hit;
        // May sit on an ancestor of the hit object, as when the touch lands on a button's label.
        Ref<Component> handler;
    };
    std::vector<Ref<EventSystem>> systems;
    std::map<int, Press> presses;
};

UiModule* Module() {
    World* w = World::CurrentOrNull();
    return w ? &w->Module<UiModule>() : nullptr;
}

// The nearest enabled pointer handler at or above `o`.
Component* HandlerAt(Object* o) {
    // On one object the first match in component order wins. Interactability isn't checked here,
    // so a selectable that refuses input still takes the press instead of passing it to a parent.
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (!c->isDestroying() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}

template <class F>
void Send(Component* handler, const char* moment, F&& f) {
    // A null handler fails the cast, so callers needn't check for one.
    if (auto* h = dynamic_cast<PointerHandler*>(handler)) World::Guard(handler, moment, [&] { f(*h); });
}

}  // namespace

EventSystem* EventSystem::current() {
    UiModule* m = Module();
    if (!m) return nullptr;
    for (const Ref<EventSystem>& es : m->systems)
        if (EventSystem* e = es.Get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() { Module()->systems.push_back(Ref<EventSystem>(this)); }

void EventSystem::OnDisable() {
    auto& list = Module()->systems;
    // Dead references are dropped along with this one.
    std::erase_if(list, [this](const Ref<EventSystem>& r) { return r.Get() == this || !r; });
}

Graphic* EventSystem::RaycastTop(glm::vec2 point) {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    Graphic* best = nullptr;
    std::tuple<int, int, int> bestKey{};
    int index = 0;
    for (Object* o : w->ObjectsInOrder(false)) {
        ++index;
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (!g->raycastTarget || !g->enabled()) continue;
            const Canvas* canvas = UiLayout::DrawingCanvas(*o);
            if (!canvas || !CanvasGroup::Resolve(*o).blocksRaycasts) continue;
            // Overlays are drawn over everything else; then sort order; then hierarchy order.
            std::tuple<int, int, int> key{canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0,
                                          canvas->sortingOrder, index};
            // Tuples compare left to right: an overlay with order 0 (1, 0, 5) beats a camera
            // canvas with order 10 (0, 10, 9). Testing the key first spares the quad for graphics
            // that can't win. Graphics on one object share a key, so the first one hit stays.
            if (best && key <= bestKey) continue;
            auto quad = UiLayout::ScreenQuadOf(*o);
            if (!quad || !quad->Contains(point)) continue;
            best = g;
            bestKey = key;
        }
    }
    return best;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const Touch* t = Input::FindTouch(fingerId);
    return t && RaycastTop(t->position) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return Input::touchCount() > 0 && RaycastTop(Input::pointerPosition()) != nullptr;
}

Selectable* EventSystem::selected() const { return dynamic_cast<Selectable*>(selected_.Get()); }

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected();
    if (old == selectable) return;
    // Stored before the callbacks, so OnDeselect sees the new selection and may change it; the
    // check below then skips OnSelect for one no longer selected.
    selected_ = selectable;
    if (old) World::Guard(old, "OnDeselect", [old] { old->OnDeselect(); });
    if (selectable && selected() == selectable) World::Guard(selectable, "OnSelect", [selectable] { selectable->OnSelect(); });
}

void EventSystem::Process() {
    UiModule& m = *Module();

    // Text goes in before the touches, so it reaches the field that was selected before this
    // frame's presses move the selection.
    if (auto* field = dynamic_cast<InputField*>(selected()))
        World::Guard(field, "keyboard", [field] { field->TakeKeyboardText(Input::inputString()); });

    const std::vector<Touch> touches = Input::touches();  // handlers may change what follows
    for (const Touch& touch : touches) {
        PointerEvent ev;
        ev.fingerId = touch.fingerId;
        ev.position = touch.position;
        ev.delta = touch.deltaPosition;
        switch (touch.phase) {
            case TouchPhase::Began: {
                Graphic* hit = RaycastTop(touch.position);
                Object* hitObject = hit ? &hit->gameObject() : nullptr;
                Component* handler = HandlerAt(hitObject);
                // Stored even when nothing was hit, so an older entry under this finger can't
                // receive the new touch's moves.
                m.presses[touch.fingerId] = {Ref<Object>(hitObject), Ref<Component>(handler)};
                auto* selectable = dynamic_cast<Selectable*>(handler);
                // Pressing empty space or something not interactable clears the selection.
                SetSelected(selectable && selectable->IsInteractable() ? selectable : nullptr);
                ev.pressed = hitObject;
                Send(handler, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(ev); });
                break;
            }
            case TouchPhase::Moved: {
                auto it = m.presses.find(touch.fingerId);
                if (it == m.presses.end()) break;
                ev.pressed = it->second.hit.Get();
                // The drag goes to the component that took the press, wherever the finger is now.
                Send(it->second.handler.Get(), "OnDrag", [&](PointerHandler& h) { h.OnDrag(ev); });
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = m.presses.find(touch.fingerId);
                if (it == m.presses.end()) break;
                // Copied and erased before any handler runs, so nothing below depends on the map
                // entry.
                const UiModule::Press press = it->second;
                m.presses.erase(it);
                Component* handler = press.handler.Get();
                if (!handler) break;
                ev.pressed = press.hit.Get();
                Send(handler, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(ev); });
                // A cancelled touch still gets its release but never a click.
                if (touch.phase == TouchPhase::Canceled) break;
                Graphic* hit = RaycastTop(touch.position);
                // The reference is read again because OnPointerUp may have destroyed the handler.
                // Comparing handlers, not graphics, lets a press on a button's label and a release
                // on its background count as a click.
                if (HandlerAt(hit ? &hit->gameObject() : nullptr) == press.handler.Get())
                    Send(press.handler.Get(), "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(ev); });
                break;
            }
            case TouchPhase::Stationary: break;
        }
    }
}

}  // namespace engine
