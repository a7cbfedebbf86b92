#pragma once
#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A line of text the player types. Pressing it focuses it (when it takes input); while focused it takes the keyboard's
// text each frame. The edit ends (onEndEdit with the text) on Enter, when focus moves
// elsewhere, when the field is disabled or deactivated, or when code ends it.
class InputField : public Selectable {
public:
    std::string text;
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    // Raises onValueChanged when the text changes.
    void SetText(const std::string& value);
    void Focus();
    void EndEdit();
    bool isFocused() const { return focused_; }
    // The keyboard's text of this frame: characters, '\b' deleting one, '\n' ending the edit.
    void TakeKeyboardText(const std::string& typed);

    void OnSelect() override { focused_ = true; }
    void OnDeselect() override;
    void OnDisable() override;

private:
    bool focused_ = false;
};

}  // namespace engine
