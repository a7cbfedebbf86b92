/*
 * Builds tweens that drive a colour, alpha or fill field of one interface component through
 * Tweens::To. The lambdas hold a raw pointer to it, which works because the same component is the
 * target and To calls them only while that lives.
 */
#include "engine/tween/UiTweens.h"

namespace engine::Tweens {

Tween GraphicColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return To<Color>(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return To<float>(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return To<float>(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

Tween FillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return To<float>(i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, to, duration);
}

}  // namespace engine::Tweens
