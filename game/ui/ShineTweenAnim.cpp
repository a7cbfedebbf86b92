/*
 * Starts endless back-and-forth tweens on its own transform and, if there is one, its Image; they
 * share one duration, so tilt, size and alpha turn round together every 2 s.
 */
#include "game/ui/ShineTweenAnim.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kPulseSeconds = 2.0f;

void Pulse(engine::Tween tween) { tween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo); }
}  // namespace

void ShineTweenAnim::Start() {
    engine::Transform& t = transform();
    Pulse(engine::Tweens::LocalRotate(t, glm::vec3(0.0f, 0.0f, -10.0f), kPulseSeconds));
    Pulse(engine::Tweens::Scale(t, 4.0f, kPulseSeconds));
    if (auto* image = GetComponent<engine::Image>()) Pulse(engine::Tweens::Fade(*image, 0.2f, kPulseSeconds));
}

REFLECT(ShineTweenAnim)
