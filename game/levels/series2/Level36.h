#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
}
class ChatBox;
class SimpleCanvasGroupFade;
class SimpleTween;

// Level 36: three questions from a tribesman by the fire. Every answer is accepted and only
// changes his reply and whether he cries or yells; after the third the stage passes, a boat
// leaves and an arrival scene ends the level. It cannot fail.
class Level36 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> indian, arriveIndian, arriveMia;
    engine::Ref<SimpleCanvasGroupFade> miaBubble, indianBubble;
    engine::Ref<ChatBox> chat1, chat2, chat3;
    engine::Ref<engine::Object> indianCam, girlCam, boatMoveCam, arriveCam, endCam;
    engine::Ref<SimpleTween> boatTween;
    engine::Ref<engine::Object> arriveCharSet;
    std::string isItNiceText, youSaidItGoodText, justLikeImagineText, howDoHuntText, noIdeaWhatFarmIsText,
        noIdeaWhatGunIsText, weInventedFireText, youIgnoredText, okText, finallyText, thankYouText;

    void Start() override;

    // ---- bound in the scene ----
    void Q1A1();
    void Q1A2();
    void Q2A1();
    void Q2A2();
    void Q3A1();
    void Q3A2();
    void SetIsItNiceText(const std::string& t) { isItNiceText = t; }
    void SetYouSaidItGoodText(const std::string& t) { youSaidItGoodText = t; }
    void SetJustLikeImagineText(const std::string& t) { justLikeImagineText = t; }
    void SetHowDoHuntText(const std::string& t) { howDoHuntText = t; }
    void SetNoIdeaWhatFarmIsText(const std::string& t) { noIdeaWhatFarmIsText = t; }
    void SetNoIdeaWhatGunIsText(const std::string& t) { noIdeaWhatGunIsText = t; }
    void SetWeInventedFireText(const std::string& t) { weInventedFireText = t; }
    void SetYouIgnoredText(const std::string& t) { youIgnoredText = t; }
    void SetOkText(const std::string& t) { okText = t; }
    void SetFinallyText(const std::string& t) { finallyText = t; }
    void SetThankYouText(const std::string& t) { thankYouText = t; }

private:
    enum class Reaction { None, Cry, Yell };
    enum class Next { SecondQuestion, ThirdQuestion, Ending };

    engine::Routine Opening();
    engine::Routine Answer(engine::Ref<ChatBox> box, Reaction reaction, std::string reply, Next next);
    engine::Routine Question(std::string question, engine::Ref<ChatBox> box);
    engine::Routine Ending();
    engine::Routine Arrival();

    void TribesmanSays(const std::string& text);
    void HerLookAt(bool on);
};
