#pragma once
#include <vector>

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
class SimpleTween;

// Level 10: the house party. Fetching the drinks passes (not caring empties the party); at the bar
// going upstairs passes and goes straight on, staying cool shows the boyfriend with another girl.
// A retry of the second stage opens at the bar.
class Level10 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 10;
    int stage = 0;
    int stageCount = 2;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBox> chat1;           // get drinks, or not care
    engine::Ref<ChatBox> chat2;           // upstairs, or be cool
    engine::Ref<ChatBox> chatExtraDrink;  // blueberry or strawberry
    engine::Ref<SimpleCanvasGroupFade> chatBubble, dumelBubble, randGirlChatBubble1, randGirlChatBubble2,
        chatBubble2Drinks;
    engine::Ref<Human> maGirl, boyHuman, drinkGirl;
    std::vector<engine::Ref<Human>> people;
    engine::Ref<engine::Object> cheatGirl;
    engine::Ref<engine::Object> cam2, cam3, cam4, cam5, cam6, upstairsCamFirst, upstairsCam, failCam1, failCam2;
    engine::Ref<engine::Transform> target2, target3, girlTarget, girlTarget2, drinkGirlTarget, getDrinkTarget,
        gotDrinkTarget, drinkGirlGotDrinkTarget, upstairsTarget1, upstairsTarget2, exitTarget, exitTarget2,
        dumelCheatPos, cheatGirlExit;
    engine::Ref<SimpleTween> doorTween;
    engine::Ref<engine::Object> bottles;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void MoveDumel();
    void GoGetDrinks();
    void DrinkIDontCare();
    void GiveBlueberry();
    void GiveStrawberry();
    void GoUpstairs();
    void BeCool();
    void SetStageUI();

private:
    engine::Routine Arrival();
    void AskForDrinks();
    engine::Routine GuestsLeave();
    void WaitOnBar();
    engine::Routine AtTheBar();
    engine::Routine AskWhatYouWant();
    engine::Routine GiveDrink(const char* answerKey);
    void GiveBottles();
    engine::Routine Bottles();
    void Upstairs();
    engine::Routine WalkUpstairs();
    engine::Routine BoyfriendCheats();
    engine::Routine EndFirstStageSilently();
    void WalkThen(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& first,
                  const engine::Ref<engine::Transform>& second, float firstAnimSpeed = 1, float secondAnimSpeed = 1);
    void SetBubbleText(const engine::Ref<SimpleCanvasGroupFade>& bubble, const char* key);

    bool rewound_ = false;  // opened on the bar for a retry
    bool chosen1_ = false, chosenDrink_ = false, chosen2_ = false;
};
