#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::Tweens {

// Colour and alpha of an image or a text (any graphic), bound to it.
Tween GraphicColor(Graphic& graphic, Color to, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween FillAmount(Image& image, float to, float duration);

}  // namespace engine::Tweens
