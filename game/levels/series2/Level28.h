#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;

// Level 28: at the marina the two girls want to get across the water. Swimming loads
// "Fail-Marina"; looking for a boat brings a boy over, and welcoming him aboard ends the level,
// refusing him fails it. A retry of the second stage resumes at the boy's arrival.
class Level28 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> friendGirl, myBoy;
    std::vector<engine::Ref<Human>> otherPeople;  // switched on for the ending
    engine::Ref<SimpleCanvasGroupFade> myGirlBubble, friendGirlBubble, myBoyBubble;
    engine::Ref<ChatBox> chat1;  // swim, or find a boat
    engine::Ref<ChatBox> chat2;  // refuse, or welcome the boy aboard
    engine::Ref<engine::Object> boysCam, endCam;
    engine::Ref<engine::Transform> myBoyTarget, returnTarget, myGirlMoveTarget, myBoyMoveTarget;

    static constexpr const char* kFailScene = "Fail-Marina";

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void SwimThere();
    void FindSeaVehicle();
    void NoYouCant();
    void WelcomeAboard();
    void BoyHearsAndComes();

private:
    engine::Routine Opening();
    engine::Routine BoatFound();
    engine::Routine BoyArrives();
    engine::Routine Refused();
    engine::Routine Welcomed();
    void LookAtBoy();

    bool rewinding_ = false;
};
