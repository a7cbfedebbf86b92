#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Brings its scroll bar back to the start of the list each time it is shown.
class ScrollbarReset : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Routine ResetAtFrameEnd();
};

// Keeps its object at fixed world angles whatever its parent does.
class RotationFixer : public engine::Component {
public:
    glm::vec3 targetAngles{0.0f};
    engine::Ref<engine::Transform> self;

    void Start() override;
    void Update() override;
};

// The sample scene's panel switcher.
class UIManager : public engine::Component {
public:
    engine::Ref<engine::Object> successPanel, failPanel, level1, level2;
    bool fail = false;
    bool success = false;

    void Update() override;
    void NextLevel();
    void Restart();
};

// Placeholders some scenes carry; they do nothing.
class StaticBatcher : public engine::Component {};
class SetDeactive : public engine::Component {};
