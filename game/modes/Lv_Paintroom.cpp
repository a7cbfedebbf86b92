/*
 * Paints a canvas for each mini-game. Both cast the same spell and share Paint, which waits for
 * the gesture, then swaps the material, plays the splash and brings in the admirer. They differ in
 * canvas, admirer and heart delay.
 */
#include "game/modes/Lv_Paintroom.h"

#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "game/characters/HumanDressCode.h"

REFLECT(Lv_Paintroom, BASE(LevelBaseDC), FIELDS(canvasMesh, canvasMesh2, paintMat, miniGame1Human, miniGame2Human),
        OPTIONAL(miniGame1Human, miniGame2Human), METHODS(MiniGame1, MiniGame2))

void Lv_Paintroom::MiniGame1() {
    if (auto* body = CharacterBody()) body->CastSpell(false);
    StartRoutine(Paint(canvasMesh, miniGame1Human, 3));
}

void Lv_Paintroom::MiniGame2() {
    if (auto* body = CharacterBody()) body->CastSpell(false);
    StartRoutine(Paint(canvasMesh2, miniGame2Human, 0));
}

engine::Routine Lv_Paintroom::Paint(engine::Ref<engine::Renderer> canvas, engine::Ref<engine::Object> admirer,
                                    float heartDelay) {
    co_await engine::WaitSeconds(0.35f);
    if (engine::Renderer* r = canvas.Get()) {
        // Material slot 1 takes the paint. The splash is expected on the canvas's first child.
        r->SetMaterial(1, paintMat);
        if (engine::Transform* splash = r->transform().GetChild(0))
            if (auto* p = splash->gameObject().GetComponent<engine::ParticleSystem>()) p->Play();
    }
    Admire(admirer, heartDelay);
}
