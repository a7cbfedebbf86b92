#pragma once
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class CommonObjectActivator;
class Human;
class SimpleCanvasGroupFade;

// Level 3: the boy from level 2 meets her at the school gate. A wink walks the two into class
// (with extended scenes, after he asks her favourite course); a kiss scares him off and fails.
class Level3 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 3;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<Human> activeHuman;
    engine::Ref<Human> boyHuman;
    engine::Ref<engine::Transform> boyHumanTarget;
    engine::Ref<engine::Transform> target3;     // her place in class
    engine::Ref<engine::Transform> target3boy;  // his place in class
    engine::Ref<engine::Transform> outtaHereTarget;
    engine::Ref<engine::Transform> classTarget;  // stored by Scene3Wink
    engine::Ref<CommonObjectActivator> classCam;
    engine::Ref<engine::Object> boyAskCam;
    engine::Ref<SimpleCanvasGroupFade> boyBubble;  // carries the boy's ChatBubble
    engine::Ref<ChatBox> chat1;                    // the two courses
    engine::Ref<engine::Object> text1;
    engine::Ref<engine::Object> text2;
    engine::Ref<CanvasFade> canvasFade;
    engine::SceneEvent<> winkOnReachEvent;
    std::string favCourseText;
    std::string mineTooText;

    // The course she named; level 4 asks about it first. Math until she picks science.
    static inline engine::ProcessStatic<bool> IsMathFav{true};

    static constexpr float kPlainEndDelay = 3;
    static constexpr float kQuestionDelay = 3.5f;

    void Start() override;

    // ---- bound in the scene ----
    void Scene3Wink(const engine::Boxed& target);
    void Scene3Kiss();
    void SelectMath();
    void SelectScience();
    void SetFavCourseText(const std::string& text) { favCourseText = text; }
    void SetMineTooText(const std::string& text) { mineTooText = text; }

private:
    void WalkToClass(engine::Transform* first);
    void SetBubbleText(const std::string& text);
    void SelectCourse(bool math);
    void HeadsLookAtEachOther(bool on);
    engine::Routine PlainEnd();
    engine::Routine AskCourse();
    engine::Routine CourseChosen();
    engine::Routine BoyFlees();
};
