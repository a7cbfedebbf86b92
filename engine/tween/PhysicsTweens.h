#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"

namespace engine::Tweens {

// A body moved through MovePosition/MoveRotation (meant for kinematic bodies), bound to it.
// Each frame's value reaches the body at the next physics step.
Tween Move(Rigidbody& body, glm::vec3 to, float duration);
Tween MoveY(Rigidbody& body, float to, float duration);
Tween Rotate(Rigidbody& body, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);

}  // namespace engine::Tweens
