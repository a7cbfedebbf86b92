#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class ParticleSystem;
class Transform;
}  // namespace engine
class ChatBox;
class ChatBubble;

// Level 44: the biology class with Frank. Sitting by the genius or answering "egg cells" fails;
// sitting by Frank, greeting him and answering "sperm cells" lead to his offer, and both answers
// to it (the dinner one is a rewarded choice) end the level with hearts.
class Level44 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> otherGirl, frank, genius;
    engine::Ref<Human> teacher;  // inactive in the scene
    engine::Ref<ChatBubble> miaChatBubble, otherGirlBubble, frankBubble, geniusBubble, teacherBubble;
    engine::Ref<ChatBox> chat1, chat2, chat3, chat4;
    engine::Ref<engine::Object> frankCam, sitCam1, sitCam2, failCam, teacherCam, closerCam;
    engine::Ref<engine::Transform> newGuySitPos, geniusGuySitPos;
    engine::Ref<engine::Object> microscope;
    engine::Ref<engine::ParticleSystem> heartMyGirl, heartGirl, heartBoy;

    static constexpr const char* kDinnerPlacement = "takeMeToDinner";
    static constexpr float kCloserCamHeight = 4.5f;

    void Start() override;

    // ---- bound in the scene ----
    void SitNearNewGuy();
    void SitNearGenius();
    void SayHi();
    void AskToSit();
    void EggCells();
    void SpermCells();
    void TakeMeToDinner();
    void NoNeedAnything();
    void TakeMeToDinnerReward();

private:
    engine::Routine IntroPart();
    void Seat(bool nearFrank);
    engine::Routine NewGuyP2();
    engine::Routine GeniusGuyP2();
    void Greeting(const char* miaKey, const char* frankKey);
    engine::Routine GreetingRoutine(std::string miaKey, std::string frankKey);
    engine::Routine TeacherCome();
    void Answer(bool right);
    engine::Routine AnswerRoutine(bool right);
    void Ending(const char* frankKey);
    engine::Routine EndingRoutine(std::string frankKey);
};
