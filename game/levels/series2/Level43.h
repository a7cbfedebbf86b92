#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class ChatBubble;

// Level 43: Frank stands near Mia and her friend before class. Going to meet him ends in tears
// and fails; waiting for the class passes the only stage and loads the next level.
class Level43 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> otherGirl, frank;
    engine::Ref<ChatBubble> miaChatBubble, otherGirlBubble, frankBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> introCam, meetCam, waitCam;
    engine::Ref<engine::Transform> meetTargetMyGirl, girlCryAndRunTarget, classTargetMyGirl, classTargetOtherGirl;

    void Start() override;

    // ---- bound in the scene ----
    void GoMeetHim();
    void WaitForTheClass();

private:
    engine::Routine Intro();
    void Meeting();
    engine::Routine GoMeetHimPart2();
    engine::Routine WaitingForClass();
};
