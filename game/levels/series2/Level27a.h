#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;

// Level 27a: the two girls talk over the map and the bottle they found. Selling them loads the
// "Bazaar", where they are cheated; hunting the treasure passes the stage and the next level loads.
class Level27a : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> friendGirl;
    engine::Ref<SimpleCanvasGroupFade> myGirlBubble;  // its alternative and second lines answer the box
    engine::Ref<SimpleCanvasGroupFade> friendGirlBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> outerCam, myGirlCam, friendCam;
    engine::Ref<engine::Transform> myGirlMovePos;
    engine::Ref<engine::Object> treasureItems;

    static constexpr const char* kFailScene = "Bazaar";
    static constexpr float kCamYaw = 60;
    static constexpr float kCamTurn = 2;
    static constexpr float kWideFov = 90;

    void Start() override;

    // ---- bound in the scene ----
    void SellIt();
    void FindTreasure();

private:
    engine::Routine Talk();
    engine::Routine Answer(bool sell);
};
