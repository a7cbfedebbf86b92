/*
 * Runs a loop that waits a random time, flashes the material's tint and waits for that tween to
 * finish before the next round.
 */
#include "game/characters/PhotoFlash.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/MaterialTweens.h"

namespace QZGameBase {

void PhotoFlash::OnEnable() { StartRoutine(Flashes()); }

engine::Routine PhotoFlash::Flashes() {
    while (gameObject().activeInHierarchy()) {
        co_await engine::WaitSeconds(engine::Random::Range(0.04f, 1.5f));
        engine::Material* m = material.Get();
        // Goes back to the wait above, so a missing material is looked for again each round and
        // the loop still suspends.
        if (!m) continue;
        m->SetColor("_TintColor", beginColor);
        // The completion callback keeps its own reference and start colour, as the material may be
        // gone by then.
        engine::Ref<engine::Material> ref(m);
        engine::Color begin = beginColor;
        // The next wait starts when this flash has gone there and back.
        engine::Tween flash = engine::Tweens::MaterialColor(*m, "_TintColor", targetColor, 0.04f)
                                  .SetTarget(this)
                                  .SetLoops(2, engine::LoopType::Yoyo)
                                  .OnComplete({this, [ref, begin] {
                                      if (ref) ref->SetColor("_TintColor", begin);
                                  }});
        co_await flash.Completion();
    }
}

REFLECT(PhotoFlash, FIELDS(material, beginColor, targetColor), OPTIONAL(material))

}  // namespace QZGameBase
