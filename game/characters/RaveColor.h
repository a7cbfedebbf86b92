#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace QZGameBase {

// Tints a material by how far its object is from a zone between two planes.
class RaveColor : public engine::Component {
public:
    engine::Ref<engine::Transform> point1;
    engine::Ref<engine::Transform> point2;
    engine::Ref<engine::Transform> self;
    float maxDistance = 5;
    engine::Ref<engine::Material> material;
    engine::Color color1{1, 1, 1, 1};
    engine::Color color2{0.6933962f, 0.7024808f, 1, 1};

    void Start() override;
    void Update() override;
    // How far into the tint of color2: 1 inside the zone, down to 0 at maxDistance outside.
    float Amount() const;
};

}  // namespace QZGameBase
