/*
 * Edits a line of text from each frame's keyboard input and reports changes and the end of an edit
 * through guarded events. Focus normally travels through the event system's selection, which calls
 * back into OnSelect and OnDeselect, while focused_ decides whether typed text is taken.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

REFLECT(InputField, BASE(Selectable), FIELDS(text, onValueChanged, onEndEdit), METHODS(SetText, EndEdit))

void InputField::SetText(const std::string& value) {
    if (value == text) return;
    text = value;
    World::Guard(this, "onValueChanged", [this] { onValueChanged.Invoke(text); });
}

void InputField::Focus() {
    // With no current event system nothing would call OnSelect, so the flag is set directly.
    if (EventSystem* es = EventSystem::current()) es->SetSelected(this);
    else focused_ = true;
}

void InputField::EndEdit() {
    // Unfocus first: leaving the selection calls back into OnDeselect.
    const bool wasFocused = focused_;
    focused_ = false;
    // Clears the selection only while it is still this field, so a newly selected element keeps
    // it.
    if (wasFocused)
        if (EventSystem* es = EventSystem::current(); es && es->selected() == this) es->SetSelected(nullptr);
    World::Guard(this, "onEndEdit", [this] { onEndEdit.Invoke(text); });
}

void InputField::OnDeselect() {
    if (focused_) EndEdit();
}

void InputField::OnDisable() {
    if (focused_) EndEdit();
}

void InputField::TakeKeyboardText(const std::string& typed) {
    if (!focused_ || typed.empty() || !IsInteractable()) return;
    std::string edited = text;
    bool ends = false;
    for (char c : typed) {
        // Whatever follows the line end is dropped: "ab\ncd" adds "ab" and ends the edit.
        if (c == '\n' || c == '\r') {
            ends = true;
            break;
        }
        if (c == '\b') {
            // One character, not one byte, of UTF-8 text.
            while (!edited.empty() && (static_cast<unsigned char>(edited.back()) & 0xC0) == 0x80) edited.pop_back();
            if (!edited.empty()) edited.pop_back();
        } else {
            edited += c;
        }
    }
    // One change event covers the whole frame's typing, and it comes before onEndEdit.
    SetText(edited);
    if (ends) EndEdit();
}

}  // namespace engine
