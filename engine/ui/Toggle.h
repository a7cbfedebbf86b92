#pragma once
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch. A click flips it; setting it from code raises onValueChanged too, but only
// when the value changes.
class Toggle : public Selectable {
public:
    bool isOn = false;
    SceneEvent<bool> onValueChanged;

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
