#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;
class SimpleTween;

// Level 39: a trick-or-treating kid at Mia's door, then the uncle in a clown mask at a house
// door. No candy or blaming the uncle fails; staying calm ends the level. The scene stages the
// opening up to the first box (its `opening` object); the script takes over at the first answer.
class Level39 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> kid, kid2, uncle;
    std::vector<engine::Ref<Human>> humans;  // Tovan, Borel, Lirra
    engine::Ref<SimpleCanvasGroupFade> kidBubble, miaBubble, borelBubble, uncleBubble;
    engine::Ref<ChatBox> chatKid1, chatKid1a, chatKid1b, chatKid1c, chat1, chat2;
    engine::Ref<engine::Object> kidCam, p2cam, zoom_cam, trick_cam, uncleCam, clownMaskCam;
    std::vector<engine::Ref<engine::Transform>> targets;  // Mia's spot at the door, then one per friend
    engine::Ref<engine::Transform> miap2, tovanp2, borelp2, lirrap2;
    engine::Ref<SimpleTween> doorTween;
    // The scene's staging of the opening; switched off on a rewind so it cannot show the first
    // box again.
    engine::Ref<engine::Object> opening;
    std::string lv39_e21, lv39_e22, lv39_e23, lv39_e24, lv39_e25, lv39_e27, lv39_e28, lv39_e29, lv39_e30, lv39_e31,
        lv39_e32, lv39_e33, lv39_e34, lv39_e35;

    // ---- own state ----
    bool skipStage = false;
    glm::vec3 kidBeginPos{0.0f};

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void KidTreat();
    void KidTrick();
    void NoCandy();
    void Q1NoIdea();
    void Q1Boring();
    void Q2NoIdea();
    void Q2Boring();
    void PlayTrickOrTreat();
    void DoSthElse();
    void StayCalm();
    void BlameHim();
    void TrickOrTreatPart2();

private:
    Human* Borel() const;
    engine::Routine Treat();
    engine::Routine Trick();
    engine::Routine NoCandyRoutine();
    engine::Routine FirstQuestion(std::string line, bool panic);
    engine::Routine SecondQuestion(bool noIdea);
    void KidsLeave();
    engine::Routine Part2Begin();
    engine::Routine GoTrickOrTreating();
    engine::Routine SomethingElse();
    void WalkToTheDoor();
    engine::Routine WalkFriends();
    engine::Routine AtTheDoorRoutine();
    engine::Routine StayCalmRoutine();
    engine::Routine BlameRoutine();
};
