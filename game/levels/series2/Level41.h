#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class ChatBubble;

// Level 41: Mia and Lirra watch the clown at the gold-cash machine. Either guess passes the
// only stage; he takes a coin and leaves, Mia follows, and the next level loads after the fade.
class Level41 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> otherGirl, clown;
    engine::Ref<ChatBubble> miaBubble, lirraBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> goldCashCam, coinCam, clownCoin;
    engine::Ref<engine::Transform> clownLeaveTarget, otherGirlTarget;
    std::string iGuessText, dontBeCrazyText, takeMoneyBackText;

    // ---- own state ----
    bool isClownArrived = false;

    void Start() override;

    // ---- bound in the scene ----
    void CashingGold();
    void RobbingBank();

private:
    engine::Routine Part1Begin();
    engine::Routine Answer(bool setLine, float wait);
};
