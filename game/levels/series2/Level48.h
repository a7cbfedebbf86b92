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
class ChatBubble;

// Level 48, the story's close: Mia confronts Frank. Refusing to talk, or refusing to come to his
// place, makes him cry and leave (a failure); agreeing to both ends the level.
class Level48 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> otherGirl, victimGirl, frank;
    engine::Ref<ChatBubble> miaBubble, victimBubble, frankBubble;
    engine::Ref<ChatBox> chat1, chat2, chat3;
    engine::Ref<engine::Object> talkCam1, talkCamCloser;
    engine::Ref<engine::Transform> frankLocation, frankCloser, leaveTarget;

    void Start() override;

    // ---- bound in the scene ----
    void NoTalk();
    void LetsTalk();
    void YouMurderer();
    void LikeWhat();
    void ICantComeToPlace();
    void OkICome();

private:
    engine::Routine Intro();
    void Answered(const engine::Ref<ChatBox>& box, bool frankStops);
    engine::Routine FrankCriesAndLeaves(const char* key, bool miaYells);
    engine::Routine TheTalk();
    engine::Routine Accusation(bool murderer);
    engine::Routine FrankLeaves();
};
