/*
 * Starts two looping heart animations on PopularityFull and shrinks them away on
 * PopularityNotFull. isPlaying pairs the two, so a repeated event changes nothing.
 */
#include "game/characters/HeadHeart.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"

namespace QZGameBase {

void HeadHeart::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::PopularityFull, BUS_LISTENER(ShowAndPlay));
    AddEvent(EventName::PopularityNotFull, BUS_LISTENER(Hide));
}

void HeadHeart::Beat(engine::Transform& heart) {
    // Fixed before the tweens move the heart: a local x of 0.5 gives a swing out to 0.7.
    float targetX = 1.4f * heart.localPosition.x;
    engine::Ref<engine::Transform> ref(&heart);
    engine::Tweens::Scale(heart, 0.75f, 0.25f).OnComplete({&heart, [ref, targetX] {
        // The heart can be destroyed during the first quarter second, so the reference is tested
        // before the loops start.
        if (!ref) return;
        engine::Tweens::LocalMoveX(*ref, targetX, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::Scale(*ref, 2.4f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }});
}

void HeadHeart::ShowAndPlay(const engine::Boxed&) {
    if (isPlaying) return;
    isPlaying = true;
    if (engine::Transform* h = heart1.Get()) Beat(*h);
    if (engine::Transform* h = heart2.Get()) Beat(*h);
}

void HeadHeart::Hide(const engine::Boxed&) {
    if (!isPlaying) return;
    for (engine::Transform* h : {heart1.Get(), heart2.Get()}) {
        if (!h) continue;
        // The beat loops without end and would go on writing the scale, so it is killed before the
        // shrink starts.
        engine::Tweens::KillTarget(h);
        engine::Tweens::Scale(*h, 0.0f, 0.25f);
    }
    isPlaying = false;
}

REFLECT(HeadHeart, BASE(ScriptBase), FIELDS(heart1, heart2), METHODS(ShowAndPlay, Hide), OPTIONAL(heart1, heart2))

}  // namespace QZGameBase
