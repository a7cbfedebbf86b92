#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace QZGameBase {

// A fortune-teller's globe that plays its textures forwards and backwards.
class FortuneGlobe : public engine::Component {
public:
    std::vector<std::string> animTextures;
    int interval = 1;
    engine::Ref<engine::Material> material;
    float counter = 0;
    bool dirPositive = true;

    void Start() override;
    void Update() override;
    int ShownIndex() const;
};

}  // namespace QZGameBase
