/*
 * Converts points between the world, the viewport (0 to 1 across the picture, from the lower left)
 * and screen pixels, for a perspective camera looking along its own +z. The screen versions scale
 * the viewport ones by the Screen size, read at each call, so results follow a resize. Cameras
 * join the CameraSystem while enabled, and main asks it for the current one.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)
REFLECT(Camera, FIELDS(fieldOfView, nearClipPlane, farClipPlane, clearFlags, backgroundColor))

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
// A point in the camera's own plane has no projection; keep it finite instead of dividing by 0.
constexpr float kMinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind: 0 becomes 1e-6, and -1e-9
// becomes -1e-6.
float SafeDepth(float z) {
    if (std::abs(z) >= kMinDepth) return z;
    return z < 0 ? -kMinDepth : kMinDepth;
}
}  // namespace

Camera* Camera::main() {
    CameraSystem* system = CameraSystem::Find();
    return system ? system->MainCamera() : nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    // Undoes the camera's position, then its rotation, which leaves the point in camera space with
    // z as its depth.
    glm::vec3 view = glm::inverse(t.rotation()) * (world - t.position());
    float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    float depth = SafeDepth(view.z);
    float x = view.x / (depth * halfHeight * aspect());
    float y = view.y / (depth * halfHeight);
    // Returns the true depth, not the adjusted one, so z below 0 tells a caller the point is
    // behind, where x and y come out mirrored. With a field of view of 90, a point 5 up at depth
    // 10 has y = 0.5, which gives 0.75.
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    // The inverse needs the depth in z; with 0, every viewport point gives the camera's position.
    float depth = viewport.z;
    glm::vec3 view{(viewport.x * 2.0f - 1.0f) * depth * halfHeight * aspect(), (viewport.y * 2.0f - 1.0f) * depth * halfHeight,
                   depth};
    return t.position() + t.rotation() * view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

void Camera::OnEnable() { CameraSystem::Get().Add(*this); }
void Camera::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->Remove(*this);
}

}  // namespace engine
