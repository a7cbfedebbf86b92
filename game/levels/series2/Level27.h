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

// Level 27: an intruder vaults in while she sleeps, takes something from the table and leaves.
// Investigating what he dropped passes the stage and loads the next level; calling the police
// fails it.
class Level27 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 25;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<engine::Object> magirl1;  // asleep
    engine::Ref<Human> maGirl;
    engine::Ref<engine::Object> magirl2;  // awake
    engine::Ref<Human> magirl2human;
    engine::Ref<Human> scaryBoy;
    engine::Ref<engine::Object> mascaryboy;
    engine::Ref<engine::Object> scaryBoyItem;
    engine::Ref<engine::Transform> scaryBoyItem2;
    engine::Ref<Human> policeMan;
    engine::Ref<engine::Object> policeman2;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> sleepingCam, focusCam;
    engine::Ref<engine::Transform> Objectposition, getobjectposition, compasstable, getoutPosition, droppedCompass;

    static constexpr float kIntruderRise = 10;  // world height of his vault out

    void Start() override;

    // ---- bound in the scene ----
    void Investigate();
    void CallPolice();
    void SetStageUI();

private:
    engine::Routine Night();
    engine::Routine PickUp();
    engine::Routine Police();
    void Face(const engine::Ref<engine::Transform>& point, float seconds);
};
