/*
 * Switches one side's hint on or off through a shared Hint, which relies on sibling order: what
 * comes later under a parent is drawn on top.
 */
#include "game/modes/DC_TutorialControl.h"

#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

REFLECT(DC_TutorialControl, FIELDS(leftTut, rightTut, leftButton, rightButton, blackBG), METHODS(LeftTut, RightTut))

namespace {
// Does nothing for a transform without a parent.
void ToFront(engine::Transform& t) {
    if (engine::Transform* parent = t.parent()) t.SetSiblingIndex(parent->childCount() - 1);
}
}  // namespace

void DC_TutorialControl::LeftTut(bool isActive) { Hint(leftTut.Get(), leftButton.Get(), isActive); }

void DC_TutorialControl::RightTut(bool isActive) { Hint(rightTut.Get(), rightButton.Get(), isActive); }

void DC_TutorialControl::Hint(engine::Object* hint, engine::Button* button, bool isActive) {
    ToFront(transform());
    if (hint) hint->SetActive(isActive);
    if (engine::Object* dim = blackBG.Get()) dim->SetActive(isActive);
    engine::Image* image = hint ? hint->GetComponent<engine::Image>() : nullptr;
    if (!isActive) {
        // The pulse loops forever, so it has to be killed when the hint is hidden.
        if (image) engine::Tweens::KillTarget(image);
        return;
    }
    // Real time: the hint keeps pulsing while the game is slowed almost to a stop.
    if (image) {
        // Showing the hint twice must not leave two pulses on one image.
        engine::Tweens::KillTarget(image);
        engine::Tweens::Fade(*image, 1.0f, 1.0f).SetEase(engine::Ease::OutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUnscaled();
    }
    if (hint) ToFront(hint->transform());
    // The button goes last, so it ends above the hint when both share a parent.
    if (button) ToFront(button->transform());
}
