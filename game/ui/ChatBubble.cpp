/*
 * Keeps a bubble placed over its target and turned to the camera in LateUpdate, while Show and
 * Hide pass their fades to the SimpleCanvasGroupFade beside it. A level failure takes another path
 * and fades the canvas group directly. Up to three text objects share the bubble: the SetText
 * methods write into them, and the Set...Text methods without an argument choose which one is
 * active.
 */
#include "game/ui/ChatBubble.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/SimpleCanvasGroupFade.h"

using QZGameBase::EventName;

void ChatBubble::Awake() { simpleCanvasGroupFade = GetComponent<SimpleCanvasGroupFade>(); }

void ChatBubble::OnEnable() {
    ScriptBase::OnEnable();
    // Hide is overloaded, so the cast picks the version that takes the event's value.
    AddEvent(EventName::LevelFail, this, static_cast<void (ChatBubble::*)(const engine::Boxed&)>(&ChatBubble::Hide), "Hide");
}

void ChatBubble::Start() {
    self = &transform();
    // A camera set in the scene is kept. If there is no main camera either, LateUpdate still moves
    // the bubble but does not turn it.
    if (!mainCam)
        if (engine::Camera* cam = engine::Camera::main()) mainCam = &cam->transform();
}

void ChatBubble::LateUpdate() {
    engine::Transform* followed = target.Get();
    // Without a target the bubble is not turned to the camera either.
    if (!followed) return;
    engine::Transform& me = transform();
    me.SetPosition(followed->position() + offset);
    if (engine::Transform* cam = mainCam.Get()) {
        const glm::vec3 camAngles = cam->eulerAngles();
        // Turning the yaw by half a circle and negating the pitch reverses the camera's view
        // direction. A camera at pitch 30 and yaw 40 gives the bubble pitch -30 and yaw 220; the
        // bubble keeps its own roll.
        me.SetEulerAngles({-camAngles.x, camAngles.y + 180.0f, me.eulerAngles().z});
    }
}

void ChatBubble::Show(float delay) {
    // A bubble that never was active has not woken yet: find its fade now.
    if (!simpleCanvasGroupFade) simpleCanvasGroupFade = GetComponent<SimpleCanvasGroupFade>();
    if (SimpleCanvasGroupFade* fade = simpleCanvasGroupFade.Get()) fade->SimpleFadeTo1Fixed(delay);
    else engine::Log::Warning("ChatBubble: no SimpleCanvasGroupFade on " + DebugPath());
}

void ChatBubble::Hide(float delay) {
    // As in Show, the call may come before Awake has run.
    if (!simpleCanvasGroupFade) simpleCanvasGroupFade = GetComponent<SimpleCanvasGroupFade>();
    if (SimpleCanvasGroupFade* fade = simpleCanvasGroupFade.Get()) fade->SimpleFadeTo0Fixed(delay);
    else engine::Log::Warning("ChatBubble: no SimpleCanvasGroupFade on " + DebugPath());
}

// Needs only a canvas group, not a SimpleCanvasGroupFade; a bubble without a group ignores the
// failure silently.
void ChatBubble::Hide(const engine::Boxed&) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) return;
    engine::Tweens::Fade(*group, 0.0f, kFadeSeconds);
}

namespace {
// Null for an empty reference or an object without a Text, so setting a text that a bubble lacks
// does nothing.
engine::Text* TextOf(const engine::Ref<engine::Object>& o) {
    engine::Object* p = o.Get();
    return p ? p->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void ChatBubble::SetText(const std::string& text) {
    if (engine::Text* t = TextOf(mainText)) t->SetText(text);
}

// Writes into alternativeText, not secondAlternativeText, and does not show it; SetAlternativeText
// does that.
void ChatBubble::SetSecondText(const std::string& text) {
    if (engine::Text* t = TextOf(alternativeText)) t->SetText(text);
}

// Compares addresses, not the objects referred to, so `shown` must be one of the three members
// itself. A copy of the reference would match none and switch all three off.
void ChatBubble::ShowOnly(const engine::Ref<engine::Object>& shown) {
    for (const engine::Ref<engine::Object>* o : {&mainText, &alternativeText, &secondAlternativeText})
        if (engine::Object* p = o->Get()) p->SetActive(o == &shown);
}

void ChatBubble::SetDefaultText() { ShowOnly(mainText); }
void ChatBubble::SetAlternativeText() { ShowOnly(alternativeText); }
void ChatBubble::SetSecondAlternativeText() { ShowOnly(secondAlternativeText); }

// METHOD_AS names the float overload of Hide, since the bare name would be ambiguous.
REFLECT(ChatBubble, BASE(QZGameBase::ScriptBase), FIELDS(target, offset, mainCam, mainText, alternativeText, secondAlternativeText),
        OPTIONAL(target, mainCam, alternativeText, secondAlternativeText),
        METHODS(Show, SetText, SetSecondText, SetDefaultText, SetAlternativeText, SetSecondAlternativeText),
        METHOD_AS(Hide, void (Self::*)(float)))
