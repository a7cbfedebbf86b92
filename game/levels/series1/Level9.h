#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class Human;
class SimpleCanvasGroupFade;
class VirtualCamera;

// Level 9: choosing an outfit. Two outfits are locked until a rewarded ad unlocks them for good;
// any pick dresses her at once, and the done button walks her off to the next level.
class Level9 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 9;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBox> chat1;                   // the outfits
    engine::Ref<SimpleCanvasGroupFade> chatBubble;
    engine::Ref<SimpleCanvasGroupFade> doneButton;
    engine::Ref<Human> maGirl;  // carries the OutfitSelector
    engine::Ref<VirtualCamera> virtualCamera;
    engine::Ref<engine::Transform> target2;
    engine::Ref<engine::Object> unlock1;  // lock markers: on while locked
    engine::Ref<engine::Object> unlock2;
    int unlock1index = 1;
    int unlock2index = 2;

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kBlackDelay = 0.75f;

    // The saved unlock of an outfit, and its rewarded placement.
    static std::string UnlockKey(int outfit) { return "Outfit" + std::to_string(outfit); }
    static std::string Placement(int outfit) { return "outfit_" + std::to_string(outfit); }

    void Start() override;

    // ---- bound in the scene ----
    void ShowDressSelection();
    void SelectOutfit(int index);
    void SelectionDone();
    void SetStageUI();

private:
    bool done_ = false;  // the done button counts once

    void SetUnlocks();
    bool IsLocked(int index) const;
    void SelectOutfitSuccess(int index);
};
