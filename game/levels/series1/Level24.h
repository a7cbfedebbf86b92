#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;
class VirtualCamera;

// Level 24: she sits down and reads the compass. The graveyard is the way on (the next level
// loads straight away); the church is the wrong way and ends in "Church".
class Level24 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 22;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> maGirl;
    engine::Ref<engine::Transform> maGirlSitPos, maGirlMovePos;
    engine::Ref<engine::Transform> compassCover;  // the lid
    glm::vec3 compassCoverTarget{0.0f};           // the lid's open local angles
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble, maGirlBubble2;
    engine::Ref<ChatBox> chat1;  // the graveyard, or the church
    engine::Ref<engine::Object> compassCam, evenCloserCam;
    engine::Ref<VirtualCamera> entryCam;

    static constexpr const char* kFailScene = "Church";

    void Start() override;

    // ---- bound in the scene ----
    void GoToGraveyard();
    void GoToChurch();

private:
    void OnSitPos();
    void Choose(bool graveyard);
    engine::Routine CompassCheck();
    engine::Routine WalkOff(bool graveyard);
};
