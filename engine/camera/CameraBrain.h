#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraRig;

// How the view moves from one live rig to the next.
enum class CameraBlendStyle { Cut, Linear, EaseInOut };

// Sits on the main camera and renders through the live rig: each frame, after LateUpdate, it
// copies the rig's position, rotation and field of view to its own transform and camera. When
// the live rig changes it blends from the view it showed to the new rig over `blendTime` seconds
// of game time (the scene's blend); the first rig it ever sees is a cut. With no rig enabled the
// camera stays where it is.
class CameraBrain : public Component {
public:
    float blendTime = 2.0f;
    CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;

    // The rig it renders through; null before any rig was live or when none is.
    CameraRig* ActiveRig() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // Share of the blend time gone, 0 to 1; 1 when not blending.
    float BlendProgress() const;

    // Follows the live rig for this frame; the camera pass calls it.
    void UpdateBrain();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };
    Pose CurrentPose() const;
    static Pose PoseOf(const CameraRig& rig);
    void Apply(const Pose& pose);
    float Weight(float progress) const;

    Ref<CameraRig> active_;
    bool hasShownRig_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    Pose blendFrom_;
};

}  // namespace engine
