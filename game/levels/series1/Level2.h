#pragma once
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class CanvasGroup;
class InputField;
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 2: a bully on the way to school, then a boy who asks her name. Standing up to the bully
// passes stage 1; the typed name becomes the player's name; brushing the boy off or asking his
// name ends the level, scaring him off fails it.
class Level2 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 2;
    int stage = 0;  // stages already passed when the scene opens
    int stageCount = 2;
    engine::Ref<Human> activeHuman;
    engine::Ref<Human> boyHuman;
    engine::Ref<engine::Transform> bullyGirl;  // carries a Human
    engine::Ref<engine::Transform> boyHumanTarget;
    engine::Ref<engine::Transform> target2;       // where a rewound level puts her
    engine::Ref<engine::Transform> schoolTarget;  // also stored by Scene2WalkWithMe
    engine::Ref<engine::Object> midCam;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<engine::CanvasGroup> nameBox;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<SimpleCanvasGroupFade> boyBubble;  // carries the boy's ChatBubble
    engine::Ref<ChatBox> chatNew;
    engine::Ref<engine::Object> boyText;
    engine::SceneEvent<> notScaredOnReachEvent;
    engine::SceneEvent<> walkWithmeOnReachEvent;
    float bullyPushDelay = 1;
    std::string whatsYourNameText;
    std::string askMyNameText;  // "{0}" takes the player's name
    std::string myNameLiamBadText;
    std::string myNameLiamGoodText;

    bool nameSet = false;

    static constexpr float kPanelSeconds = 0.25f;
    static constexpr float kBullyPushSeconds = 0.3f;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void Scene2NotScared(const engine::Boxed& target);
    void Scene2Lame();
    void ShowInputPanel();
    void SubmitButton();
    void NamingDone(const std::string& name);
    void DontCare();
    void AskName();
    void Scene2WalkWithMe(const engine::Boxed& target);
    void Scene2LameBoy();
    void SetWhatsYourNameText(const std::string& text) { whatsYourNameText = text; }
    void SetAskMyNameText(const std::string& text) { askMyNameText = text; }
    void SetMyNameLiamBadText(const std::string& text) { myNameLiamBadText = text; }
    void SetMyNameLiamGoodText(const std::string& text) { myNameLiamGoodText = text; }

    // "{0}" in `format` replaced by `name`.
    static std::string FormatName(const std::string& format, const std::string& name);

private:
    bool rewinding_ = false;

    void SetBubbleText(const std::string& text, bool defaultText);
    void GoToSchool(engine::Transform* target);
    engine::Routine PushBully();
    engine::Routine BackDown();
    engine::Routine BoyAnswer(std::string text, bool cries);
    engine::Routine ScareBoy();
};
