#pragma once
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 18: what level 16 chose decides the story. The clone goes wrong and the level plays
// again as the time machine trip; on the trip, two days back passes, a hundred years on ends
// in "Distopia".
class Level18 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 18;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> maGirl;
    engine::Ref<Human> geniusBoy;
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble;
    engine::Ref<SimpleCanvasGroupFade> geniusBubble;
    engine::Ref<SimpleCanvasGroupFade> cloneBubble;
    std::string sthWrongText;  // the boy's lines in the clone story, from the scene's texts
    std::string waitText;
    engine::Ref<ChatBox> chat1;  // two days back, or a hundred years on
    engine::Ref<engine::Object> cloneObj;
    engine::Ref<engine::Object> timeMachineObj;
    engine::Ref<engine::Material> lightMaterial;  // the machine's light, with "_TintColor"
    engine::Ref<engine::Transform> travelPoint;
    engine::Ref<engine::Transform> geniusButtonsTarget;
    engine::Ref<engine::Object> timeCam;
    engine::Ref<engine::Object> timeCam2;
    engine::Ref<engine::Object> cloneCam;
    engine::Ref<engine::Object> whidCam;

    static constexpr const char* kChoiceKey = "IsTimeMachineSelected";
    static constexpr const char* kFailScene = "Distopia";
    static constexpr const char* kTintProperty = "_TintColor";
    static constexpr engine::Color kTravelTint{0.1415094f, 0.1197387f, 0.0f, 0.35f};
    static constexpr float kTravelEndDelay = 2.5f;

    void Start() override;

    // ---- bound in the scene ----
    void Return2DaysBefore();
    void Check100YearsLater();

    void Travel(bool success);
    // The colour property `paramName` of `target` from its value now to `endValue`; no ease
    // given is the tweens' own default. The tween is named after the material.
    static engine::Tween DOMaterial(engine::Material& target, const std::string& paramName, engine::Color endValue,
                                    float duration, std::optional<engine::Ease> ease, bool snapping);

private:
    engine::Routine TimeMachineOpening();
    engine::Routine CloneStory();
    engine::Routine EndAfterTravel();
    void OnTravelPoint();
    void OnButtons();
};
