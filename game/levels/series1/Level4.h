#pragma once
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class CommonObjectActivator;
class Human;
class SimpleCanvasGroupFade;

// Level 4: the teacher's questions in class. A right answer ends the class and she walks out;
// a wrong one leaves her crying and fails. With extended scenes the teacher asks about the
// course she chose in level 3 first, then about the other one.
class Level4 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 4;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<Human> activeHuman;
    engine::Ref<CommonObjectActivator> secCam;
    engine::Ref<CommonObjectActivator> teacherCam;
    engine::Ref<CommonObjectActivator> moveCam;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<SimpleCanvasGroupFade> teacherBubble;  // carries the teacher's ChatBubble
    engine::Ref<ChatBox> chat1;                        // the math question
    engine::Ref<ChatBox> chat2;                        // the science question
    engine::SceneEvent<> onStartEvent;
    std::string welcomeToMathText;
    std::string welcomeToScienceText;
    std::string mathQuestionText;
    std::string scienceQuestionText;
    std::string youAreGoodText;

    static constexpr float kStartDelay = 1.5f;
    static constexpr float kWalkOutDelay = 2;
    static constexpr float kBlackDelay = 4;

    void Start() override;

    // ---- bound in the scene ----
    void Scene4MathCorrect(const engine::Boxed& target);
    void Scene4ScienceCorrect(const engine::Boxed& target);
    void Scene4MathIncorrect(const engine::Boxed& target);
    void SecondPart();
    void SetWelcomeToMathText(const std::string& text) { welcomeToMathText = text; }
    void SetWelcomeToScienceText(const std::string& text) { welcomeToScienceText = text; }
    void SetMathQuestionText(const std::string& text) { mathQuestionText = text; }
    void SetScienceQuestionText(const std::string& text) { scienceQuestionText = text; }
    void SetYouAreGoodText(const std::string& text) { youAreGoodText = text; }

private:
    bool answered_ = false;  // a wrong answer ends the level: nothing after it counts

    void SetBubbleText(const std::string& text);
    void AskQuestion(bool math);
    void EndClass(engine::Transform* target);
    engine::Routine Opening();
    engine::Routine Welcome();
    engine::Routine Praise();
    engine::Routine WrongAnswer();
};
