#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

#include <glm/glm.hpp>

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;

// Level 30: the boat trip. At sea the boy asks what to do: diving in together or dancing (she
// falls overboard) both pass the first stage and land her in the water. A shark comes: punching it
// wins and the next level loads, swimming away fails. A retry resumes under water.
class Level30 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> myBoy, otherBoy, otherGirl;
    engine::Ref<engine::Object> set1, oldBoat, set2, shark;
    engine::Ref<engine::Object> seaCam, boyCam, girlCam, fallCam, underWaterCam, failCam;
    engine::Ref<SimpleCanvasGroupFade> boyBubble;
    engine::Ref<ChatBox> chat1;  // dive in together, or dance
    engine::Ref<ChatBox> chat2;  // punch the shark, or swim away
    engine::Ref<engine::Transform> divePointGirl, divePointBoy, miaDancePoint, treadingPos, sharkEscapePos,
        girlEscapePos;

    // Where the dives land, in each diver's parent's frame.
    static constexpr glm::vec3 kDiveEnd{-7.14f, -1.11f, -3.09f};
    static constexpr glm::vec3 kDiveEndEuler{344.83887f, 270.00003f, -0.000030075094f};
    static constexpr glm::vec3 kFallEnd{-1.399997f, -1.2f, -3.2500017f};
    static constexpr glm::vec3 kFallEndEuler{0, 270, 0};
    static constexpr glm::vec3 kFallBubbleOffset{0, 4.45f, 0};

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void DiveInTogether();
    void DanceTogether();
    void Punch();
    void Escape();
    void Part2();
    void UnderWater();

private:
    void SetSwitch();
    engine::Routine AtSea();
    engine::Routine Dive();
    engine::Routine Dance();
    engine::Routine SharkFlees();
    engine::Routine Caught();
    engine::Routine Rewind();

    bool rewinding_ = false;
};
