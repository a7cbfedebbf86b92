#pragma once
#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine::Tweens {

// A colour property of a shared material ("_TintColor"); bound to the material, so
// KillTarget(&material) stops it. SetTarget binds it to an object as well.
Tween MaterialColor(Material& material, std::string property, Color to, float duration);
Tween MaterialFade(Material& material, std::string property, float alpha, float duration);

}  // namespace engine::Tweens
