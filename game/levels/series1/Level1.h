#pragma once
#include <string>

#include "engine/core/Boxed.h"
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

// Level 1: the father scolds her at home. Burning the place fails the level in "BurnHouse";
// crying passes the stage and ends the level, after a texting scene when extended scenes are on.
class Level1 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 1;
    int stage = 0;  // stages already passed when the scene opens
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> activeHuman;
    engine::Ref<engine::Transform> cryTarget;
    engine::Ref<ChatBox> chat1;          // burn the place, or cry
    engine::Ref<ChatBox> chat2;          // text the boyfriend or the mother
    engine::Ref<ChatBox> chatBoyFriend;  // the two messages to the boyfriend
    engine::Ref<ChatBox> chatMom;        // the two messages to the mother
    engine::Ref<SimpleCanvasGroupFade> fatherBubble;
    engine::Ref<SimpleCanvasGroupFade> phoneBubble;  // carries the ChatBubble the message goes into
    engine::Ref<engine::Object> phone;
    engine::Ref<engine::Object> textCam;
    engine::Ref<engine::Object> textZoomCam;
    // The message texts; the scene's localization puts them in through the setters below.
    std::string crazyText;
    std::string dontLetMeText;
    std::string dontWorryText;
    std::string noSpaceText;

    static constexpr const char* kFailScene = "BurnHouse";
    static constexpr float kRootMotionOffDelay = 3;
    static constexpr float kBurnFadeDelay = 1.5f;
    static constexpr float kCryWalkDelay = 2;
    static constexpr float kCryEndDelay = 1;
    static constexpr float kZoomDelay = 1;
    static constexpr float kZoomSeconds = 2.5f;
    static constexpr float kMessageEndDelay = 0.5f;

    void Start() override;

    // ---- bound in the scene ----
    void ShowChatBubble();
    void ShowChatBox();
    void Scene1BurnThisPlace(const engine::Boxed& target);
    void Scene1Cry();
    void SelectBoyfriend();
    void SelectMom();
    void RunTogether();
    void BreakUp();
    void MomSaveMe();
    void LiveWithMama();
    void SetCrazyText(const std::string& text) { crazyText = text; }
    void SetDontLetMeText(const std::string& text) { dontLetMeText = text; }
    void SetDontWorryText(const std::string& text) { dontWorryText = text; }
    void SetNoSpaceText(const std::string& text) { noSpaceText = text; }

private:
    engine::Routine RootMotionOff();
    engine::Routine CryAndWalkOff();
    void StartTexting();
    void SendMessage(const engine::Ref<ChatBox>& box, const std::string& text);
    engine::Routine ShowMessage();
};
