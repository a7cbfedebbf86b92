#pragma once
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

// Level 17: the genius boy. Kissing him herself brings the bullies and fails; finding him a
// girlfriend passes and goes straight on. The lines follow the pick of level 16.
class Level17 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 17;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> maGirl, maFriend, geniusBoy;
    engine::Ref<engine::Object> nerdGirl;       // inactive at first
    engine::Ref<engine::Object> bulliesParent;  // inactive at first; children 0 and 1 are the bullies
    engine::Ref<engine::Transform> maGirlBeginTarget, maFriendBeginTarget;
    engine::Ref<engine::Transform> girlKissPos, geniusKissPos;
    engine::Ref<engine::Transform> maGirlWaitPos, otherGirlWaitPos;
    engine::Ref<SimpleCanvasGroupFade> maGirlChatBubble, geniusBoyChatBubble, bullyBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> kissCam, bullyCam;
    engine::Ref<engine::Transform> defaultCam;
    engine::Ref<engine::Object> kissParticle;
    engine::Ref<engine::Object> baseText1;  // the time machine story
    engine::Ref<engine::Object> baseText2;  // the clone story

    static constexpr const char* kPickKey = "IsTimeMachineSelected";

    void Start() override;

    // ---- bound in the scene ----
    void KissHim();
    void FindAGirlFriend();

private:
    engine::Routine Opening();
    engine::Routine Bullies();
    engine::Routine Girlfriend();
    void CloseChoice();
    void NerdGirlArrived();
    void LookAtFromBully(int index, engine::Object& target);

    bool chosen_ = false;
};
