#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class SimpleCanvasGroupFade;

// "Bazaar", after level 27a's choice to sell: a seller takes the map and the bottle from her hands
// and runs off, and the failure is reported against level 27a. The stage row of that level is kept
// as it was, so the start sets none up here.
class LevelBazaar : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<SimpleCanvasGroupFade> myGirlBubble;
    engine::Ref<SimpleCanvasGroupFade> sellerManBubble;  // carries the seller's two lines
    engine::Ref<Human> sellerMan;
    engine::Ref<engine::Object> sellerCam;
    engine::Ref<engine::Transform> map;
    engine::Ref<engine::Transform> bottle;
    engine::Ref<engine::Transform> sellerEscapePos;
    engine::Ref<engine::Object> eventSystem;

    static constexpr float kPropFlight = 0.25f;
    static constexpr float kSellerRunSpeed = 1;

    void Start() override;

    // ---- bound in the scene: the heroine's arrival at the seller ----
    void BeginConversation();

private:
    engine::Routine CheckInput();
    engine::Routine Conversation();
    void HandOver(const engine::Ref<engine::Transform>& prop, engine::Transform* hand);
};
