#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class Human;
class SimpleCanvasGroupFade;

// Level 23: a dog attacks a homeless boy. A stone sends it off and the boy offers his compass
// (taking it passes); a silly dance turns the dog on her and fails, and so does a rude no.
class Level23 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 21;
    int stage = 0;
    int stageCount = 2;
    engine::Ref<Human> maGirl;
    engine::Ref<Human> maBoy;
    engine::Ref<engine::Object> dog;  // its animator plays the dog's states
    engine::Ref<engine::Transform> dogattack, dogscared;
    engine::Ref<engine::Transform> maGirlWaitTarget, magirlrunTarget, nearHomeless, maBoyMeetTarget, endTarget;
    engine::Ref<engine::Object> stone;    // off until thrown
    engine::Ref<engine::Object> compass;  // off until offered
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble, maBoyBubble;
    engine::Ref<ChatBox> chat1;  // a stone, or a dance
    engine::Ref<ChatBox> chat2;  // take the compass, or not
    engine::Ref<engine::Object> dogattackcam, saveCam, leaveCam, chasecamera;

    static constexpr float kDogTurnSeconds = 0.35f;

    void Awake() override;
    void Start() override;

    // ---- bound in the scene ----
    void ThrowRock();
    void WeirdMove();
    void Takeit();
    void Donttakeit();

    void SaveHomeless();

private:
    void OnWaitTarget();
    void PlayDog(const char* state);
    void DogLooksAt(const engine::Ref<engine::Transform>& target);
    engine::Routine CatchUpStageRow();
    engine::Routine SwitchToSaveCam();
    engine::Routine StoneThrow();
    engine::Routine DogChase();
    engine::Routine TakeCompass();
    engine::Routine BoyCries();
};
