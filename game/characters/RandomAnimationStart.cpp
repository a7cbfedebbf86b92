/*
 * Start picks a random moment in a clip or an animator state, depending on useAnimation, and Clap
 * sends its trigger after a random delay.
 */
#include "game/characters/RandomAnimationStart.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace QZGameBase {

void RandomAnimationStart::Start() {
    if (useAnimation) {
        auto* clips = GetComponent<engine::ClipAnimation>();
        if (!clips || clips->clip.empty()) return;
        clips->Play(clips->clip);
        // Normalized time covers the whole clip: 0.25 begins a 4 s clip 1 s in.
        clips->SetNormalizedTime(clips->clip, engine::Random::Range(0.0f, 1.0f));
        return;
    }
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || beginAnims.empty()) return;
    const std::string& state = beginAnims[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(beginAnims.size())))];
    animator->Play(state, 0, engine::Random::Range(0.0f, 1.0f));
    // Reached only after a start state was played; an empty beginAnims skips these bools and
    // floats too.
    for (const std::string& b : setBools) animator->SetBool(b, true);
    for (const std::string& f : randomFloats) animator->SetFloat(f, engine::Random::Range(0.0f, 1.0f));
}

void RandomAnimationStart::Clap() { StartRoutine(ClapLater()); }

engine::Routine RandomAnimationStart::ClapLater() {
    co_await engine::WaitSeconds(engine::Random::Range(0.0f, 1.0f));
    // The animator is looked up after the wait, as it may have gone in the meantime.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Clap");
}

REFLECT(RandomAnimationStart, FIELDS(useAnimation, beginAnims, setBools, randomFloats), METHODS(Clap))

}  // namespace QZGameBase
