#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Object;
}  // namespace engine
class CanvasFade;
class ChatBubble;
class Human;

// Level 6: a bully demands her money while she sits. Giving it in ends in a scuffle (or a push)
// and fails; getting up to invite everyone to her party wins.
class Level6 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 6;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<Human> activeHuman;
    engine::Ref<Human> bullyHuman;
    engine::Ref<engine::Object> bullyCam;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<ChatBubble> chatBubble;  // hers; its object carries the fade
    engine::Ref<engine::Object> text1;   // her question
    engine::Ref<engine::Object> text2;   // the invitation
    engine::Ref<engine::Object> text3;   // her answer after giving in
    engine::SceneEvent<> startEvent;

    static constexpr float kStartDelay = 1.5f;

    void Start() override;

    // ---- bound in the scene ----
    void SetBubbleOffset();
    void GiveMoney();
    void Scene6InviteParty();

private:
    engine::Routine Opening();
    engine::Routine BullyThreat();
    engine::Routine GaveIn();
    engine::Routine Invitation();
};
