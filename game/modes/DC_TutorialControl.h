#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

// The selection tutorial's hints on the selection canvas: a pulsing hint over one choice and a
// dimming background, with the hinted button lifted above the dimming.
class DC_TutorialControl : public engine::Component {
public:
    engine::Ref<engine::Object> leftTut, rightTut;  // each carries an image
    engine::Ref<engine::Button> leftButton, rightButton;
    engine::Ref<engine::Object> blackBG;

    void LeftTut(bool isActive);
    void RightTut(bool isActive);

private:
    void Hint(engine::Object* hint, engine::Button* button, bool isActive);
};
