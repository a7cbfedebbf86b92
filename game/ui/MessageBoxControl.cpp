/*
 * Shows a message in the scene's box and fades it out after a delay. ShowMessage finds the newest
 * box through the static handle, and a new message replaces the one on screen.
 */
#include "game/ui/MessageBoxControl.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/ui/SimpleCanvasGroupFade.h"

REFLECT(MessageBoxControl, FIELDS(box, text))

void MessageBoxControl::Awake() {
    MessageBoxControl* older = _instance->Get();
    if (older && older != this) engine::Object::Destroy(older);
    _instance = engine::Ref<MessageBoxControl>(this);
}

void MessageBoxControl::ShowMessage(const std::string& msg, float duration) {
    MessageBoxControl* instance = _instance->Get();
    if (!instance || instance->isDestroying()) {
        engine::Log::Warning("MessageBoxControl: no message box in this scene; \"" + msg + "\" not shown");
        return;
    }
    instance->Show(msg, duration);
}

void MessageBoxControl::Show(const std::string& msg, float duration) {
    if (!box) {
        engine::Log::Error("MessageBoxControl: box is not set on " + DebugPath());
        return;
    }
    box->gameObject().SetActive(true);
    if (text) text->SetText(msg);
    box->SimpleFadeTo1Fixed(0);
    // The earlier hide would cut the new message short: a 1.5 second message replaced after 1
    // second would take its successor away 0.5 seconds later.
    if (current) StopRoutine(current);
    current = StartRoutine(HideAfter(duration));
}

engine::Routine MessageBoxControl::HideAfter(float duration) {
    co_await engine::WaitSeconds(duration);
    if (box) box->SimpleFadeTo0Fixed(0);
}
