/*
 * Each Update blends the material's tint from color1 to color2 by the weight that Amount works out
 * from two planes.
 */
#include "game/characters/RaveColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace QZGameBase {

void RaveColor::Start() {
    if (engine::Material* m = material.Get()) m->SetColor("_TintColor", engine::Color{1, 1, 1, 1});
    self = &transform();
}

float RaveColor::Amount() const {
    engine::Transform* p1 = point1.Get();
    engine::Transform* p2 = point2.Get();
    if (!p1 || !p2 || maxDistance <= 0) return 0;
    glm::vec3 own = transform().position();
    float d = 0;
    // Negative once the object is ahead of point1 along its forward. The zone is ahead of point1
    // and not yet past point2, so both should face the same way.
    float d1 = glm::dot(p1->position() - own, p1->forward());
    if (d1 < 0) {
        float d2 = glm::dot(p2->position() - own, p2->forward());
        if (d2 >= 0) return 1;
        d = d2;
    } else {
        d = d1;
    }
    // With maxDistance 5, a plane 2 units away gives 1 - 0.4 = 0.6, and 5 or more gives 0.
    return std::clamp(1.0f - std::min(maxDistance, std::fabs(d) / maxDistance), 0.0f, 1.0f);
}

void RaveColor::Update() {
    engine::Material* m = material.Get();
    if (!m) return;
    float a = Amount();
    m->SetColor("_TintColor", engine::Color{color1.r + (color2.r - color1.r) * a, color1.g + (color2.g - color1.g) * a,
                                            color1.b + (color2.b - color1.b) * a, color1.a + (color2.a - color1.a) * a});
}

REFLECT(RaveColor, FIELDS(point1, point2, maxDistance, material, color1, color2), OPTIONAL(point1, point2, material))

}  // namespace QZGameBase
