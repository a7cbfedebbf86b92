#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

// Fades one interface group (a bubble, a box, a panel) in or out on real time, switching its
// object and its input with it. A fade that starts kills the group's fade still running, so a
// group hidden and shown again at once is not switched off by the hide's end.
class SimpleCanvasGroupFade : public engine::Component {
public:
    bool deactivateIfAlpha0 = true;  // set in the scene

    void SetFade(float beginAlpha, float endAlpha, float duration, float delay);
    void SimpleFadeTo1Fixed(float delay);
    void SimpleFadeTo1(float duration);
    void SimpleFadeTo0Fixed(float delay);
    void SimpleFadeTo0(float duration);
    void SimpleFadeTo0WithClick(float duration);
    void PlaySound();

    engine::CanvasGroup* Group() const;

private:
    float CurrentAlpha() const;
    engine::Tween running;  // the fade that started last on the group
    int requested = 0;      // fades asked for so far; a fade out switches off only if it is the last
};
