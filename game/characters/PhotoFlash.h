#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace QZGameBase {

// Camera flashes in a crowd: the material's tint flickers at random moments while enabled.
class PhotoFlash : public engine::Component {
public:
    engine::Ref<engine::Material> material;
    engine::Color beginColor{1, 1, 1, 1};
    engine::Color targetColor{1, 1, 1, 1};

    void OnEnable() override;

private:
    engine::Routine Flashes();
};

}  // namespace QZGameBase
