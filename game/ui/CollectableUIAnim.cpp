/*
 * Turns each listed bus event into one flying icon: PlayAnim converts the shared world point into
 * a screen position, puts a fresh copy of the source there, and runs a scale and a move tween on
 * it side by side. Position is static and read when the event arrives, so it must be set before
 * the event is raised. Each copy is destroyed when its own move ends, so several can fly at once.
 */
#include "game/ui/CollectableUIAnim.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

void CollectableUIAnim::OnEnable() {
    ScriptBase::OnEnable();
    for (QZGameBase::EventName name : playOn) AddEvent(name, BUS_LISTENER(PlayAnim));
}

void CollectableUIAnim::Start() { mainCamera = engine::Camera::main(); }

void CollectableUIAnim::PlayAnim(const engine::Boxed&) {
    // An event may come before Start, or the camera found there may be gone.
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!source || !target || !mainCamera) {
        engine::Log::Warning("CollectableUIAnim: " + gameObject().DebugPath() + " needs a source, a target and a main camera");
        return;
    }
    glm::vec3 viewport = mainCamera->WorldToViewportPoint(*Position);
    engine::Object* copy = engine::Instantiate(source.Get(), &transform());
    if (!copy) return;
    engine::Transform& t = copy->transform();
    t.localScale = beginScale;
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(glm::vec2(0.0f));
        // Viewport coordinates run from 0 to 1 across the screen, as anchors do across the parent:
        // (0.5, 0.5) is the centre of both. With an anchored position of zero the copy sits right
        // on that point.
        rect->anchorMin = rect->anchorMax = glm::vec2(viewport.x, viewport.y);
    }
    // The callbacks hold a reference instead of the raw pointer, so they can tell if the copy is
    // already gone.
    engine::Ref<engine::Object> handle(copy);
    engine::Tweens::Scale(t, target->localScale, duration)
        .SetEase(engine::Ease::InCirc)
        .SetDelay(delay)
        .OnStart({this, [handle] {
                      // Switched on only once the delay is over, which allows for a source kept
                      // inactive.
                      if (handle) handle->SetActive(true);
                  }});
    // Same delay and duration as the scaling, so size and place are reached together, after 0.7
    // seconds with the defaults. The target's position is read once here; a target that moves
    // later is not followed.
    engine::Tweens::Move(t, target->position(), duration)
        .SetDelay(delay)
        .OnComplete({this, [handle] {
                         if (handle) engine::Object::Destroy(handle.Get());
                     }});
}

REFLECT(CollectableUIAnim, BASE(QZGameBase::ScriptBase), FIELDS(source, target, beginScale, playOn, delay, duration),
        METHODS(PlayAnim))
