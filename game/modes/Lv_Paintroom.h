#pragma once
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/modes/LevelBaseDC.h"

// The paint room: two spells that paint a canvas each, with a splash and an admirer.
class Lv_Paintroom : public LevelBaseDC {
public:
    engine::Ref<engine::Renderer> canvasMesh, canvasMesh2;
    engine::Ref<engine::Material> paintMat;
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;

    void MiniGame1();
    void MiniGame2();

private:
    engine::Routine Paint(engine::Ref<engine::Renderer> canvas, engine::Ref<engine::Object> admirer, float heartDelay);
};
