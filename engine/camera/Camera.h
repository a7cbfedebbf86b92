#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// What the camera clears its picture to before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective camera over the whole screen. Its transform is the eye (+Z forward, Y up); the
// brain on the main camera writes it from the live rig.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width over height

    // Viewport points are (0, 0) at the bottom left to (1, 1) at the top right; screen points
    // are in pixels with the origin bottom left. z is the depth along the camera's forward in
    // world units, negative behind the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
