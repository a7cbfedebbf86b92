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
class SimpleCanvasGroupFade;

// Level 29: the father keeps the keys. Taking them wins (the boy sends the father hurrying off to
// the mother and she picks the keys up); asking for them loses (he takes them away and both cry).
class Level29 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> myBoy, father;
    engine::Ref<SimpleCanvasGroupFade> girlBubble, boyBubble, fatherBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> talkCam, fatherCam, boyCam, foundKeyCam;
    engine::Ref<engine::Transform> fatherGoToMom, hideKeysPos;
    // The scene's localization fills these through the setters below.
    std::string foundText;
    std::string hideText;

    void Start() override;

    // ---- bound in the scene ----
    void StealIt();
    void AskIt();
    void SetFoundText(const std::string& text) { foundText = text; }
    void SetHideText(const std::string& text) { hideText = text; }

private:
    engine::Routine Opening();
    void Prelude();
    engine::Routine Steal();
    engine::Routine KeysFound();
    engine::Routine Ask();
    engine::Routine KeysHidden();
    void Look(const engine::Ref<Human>& who, const engine::Ref<Human>& at);
};
