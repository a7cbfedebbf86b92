/*
 * Fades animator layers 2 and 3 in for the dribble and out again for the cartwheel. Both
 * mini-games hand Ramp a function that turns its progress into the two weights.
 */
#include "game/modes/Lv_Basketball.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

REFLECT(Lv_Basketball, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human), OPTIONAL(miniGame1Human, miniGame2Human),
        METHODS(MiniGame1, MiniGame2))

namespace {
void SetLayers(float upper, float perform) {
    if (auto* a = LevelBaseDC::CharacterAnimator()) {
        a->SetLayerWeight(2, upper);
        a->SetLayerWeight(3, perform);
    }
}
}  // namespace

engine::Routine Lv_Basketball::Ramp(std::function<void(float)> apply) {
    // At a steady 50 frames per second t grows by 0.08 a frame, so the loop applies 0 to 0.96 in
    // 13 frames.
    for (float t = 0; t < 1.0f; t += 4.0f * engine::Time::deltaTime) {
        apply(t);
        co_await engine::NextFrame();
    }
    // The pose lands on its full weight rather than one step short of it.
    apply(1.0f);
}

void Lv_Basketball::MiniGame1() {
    StartRoutine(Ramp([](float t) { SetLayers(0.2f * t, t); }));
}

void Lv_Basketball::MiniGame2() {
    if (auto* a = CharacterAnimator()) a->SetTrigger("CartWheel");
    // Starts from 0.2 and 1, the weights MiniGame1 ends on, and halfway through gives 0.1 and 0.5.
    StartRoutine(Ramp([](float t) { SetLayers(0.2f - 0.2f * t, 1.0f - t); }));
}
