#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class ParticleSystem;
class Transform;
}  // namespace engine
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 8: meeting a boy on the stairs. Saying hi (a rewarded choice) earns hearts and a
// friendly answer; doing nothing leaves him in tears. Both end the level with success.
class Level8 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 8;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<ChatBox> chat1;
    engine::Ref<SimpleCanvasGroupFade> girlBubble;
    engine::Ref<SimpleCanvasGroupFade> boyBubble;  // carries his ChatBubble
    engine::Ref<Human> maGirl;
    engine::Ref<Human> boyHuman;  // may stay empty
    engine::Ref<engine::Object> guyCam;
    engine::Ref<engine::Transform> target1;
    engine::Ref<engine::ParticleSystem> hearts;

    static constexpr const char* kPlacement = "say_hi";

    void Start() override;

    // ---- bound in the scene ----
    void StairsMeet();
    void SayHi();
    void DoNothing();
    void SetStageUI();

private:
    bool decided_ = false;  // one answer per meeting, even when an ad pays out late

    void SayHiReward();
    engine::Routine Greeting();
    engine::Routine Ignored();
};
