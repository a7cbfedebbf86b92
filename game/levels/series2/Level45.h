#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class ClipAnimation;
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class ChatBubble;

// Level 45: Frank's flying knee stops a car, and Mia is shocked. Running from him fails; asking
// what he did passes the first stage, and then tracking him with a friend's help ends the level,
// while going home to rest fades into the "HomeBoring" fail ending.
class Level45 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> frank;
    engine::Ref<ChatBubble> miaBubble, frankBubble;
    engine::Ref<ChatBox> chat1, chat2;
    engine::Ref<engine::Object> carCrashCam, afterCrashCam, shockCam, endCam;
    engine::Ref<engine::Transform> escapeTarget, escapeTarget2;
    engine::Ref<engine::ClipAnimation> crashAnim;
    engine::Ref<engine::Object> mobilePhone;

    static constexpr const char* kFailScene = "HomeBoring";
    // Where Frank stands after the crash, on the set's layout.
    static constexpr float kAfterCrashX = 14.24f, kAfterCrashY = 2.6f, kAfterCrashZ = -43.9f;

    void Start() override;

    // ---- bound in the scene ----
    void EscapeFromTheGuy();
    void AskWhatHeDid();
    void CallFriendAndTrack();
    void GoHomeAndRest();

private:
    engine::Routine Intro();
    void FrankAnswers(const char* key);
    engine::Routine EscapeRoutine();
    engine::Routine FrankRunsOff();
    engine::Routine TheCall();
};
