#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// How a rotation tween to Euler angles travels.
enum class RotateMode {
    Shortest,   // to the orientation the angles name, each axis the short way round
    Beyond360,  // the angles as written: 0 to 720 is two whole turns
    AddWorld,   // turns by the angles about the world axes
    AddLocal,   // turns by the angles about the object's own axes
};

// The one axis a look-at turn may turn about (Y: a turn about the vertical axis only).
enum class AxisConstraint { None, X, Y, Z };

enum class PathType { Linear, CatmullRom };  // straight segments or a smooth curve through the points
enum class PathMode { Full3D, TopDown };     // facing along the path freely, or only turning about Y

struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    int resolution = 10;      // samples per segment of a curve
    float lookAhead = -1;     // face the point this fraction of the path ahead; < 0: keep the rotation
    bool closed = false;      // back to the first point at the end
    glm::vec3 up{0, 1, 0};
};

// Shortcuts on a Transform: each tween is bound to the transform and dies with it. They start
// from the current value when they start (after the delay).
namespace Tweens {

Tween Move(Transform& t, glm::vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, glm::vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

// To Euler angles in degrees (world or local).
Tween Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateQuaternion(Transform& t, glm::quat to, float duration);
Tween LocalRotateQuaternion(Transform& t, glm::quat to, float duration);
// Turns to face a world point (the point is read when the tween starts).
Tween LookAt(Transform& t, glm::vec3 point, float duration, AxisConstraint constraint = AxisConstraint::None,
             glm::vec3 up = glm::vec3(0, 1, 0));

Tween Scale(Transform& t, glm::vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);

// The world position through `points` after the current one.
Tween Path(Transform& t, std::vector<glm::vec3> points, float duration, PathOptions options = {});
Tween LocalPath(Transform& t, std::vector<glm::vec3> points, float duration, PathOptions options = {});

}  // namespace Tweens

// The per-axis change from `from` to `to` degrees, within (-180, 180].
float ShortestAngle(float from, float to);

// The points of a path tween, sampled (the current position first). Shared with the path sampler.
std::vector<glm::vec3> SamplePathPoints(const std::vector<glm::vec3>& points, const PathOptions& options);

}  // namespace engine
