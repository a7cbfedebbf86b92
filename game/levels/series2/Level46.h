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

// Level 46: at night Mia and her friend watch Frank meet a girl. Going home fades into
// "HomeBoring"; staying, they see him bite her. Calling the police gets Mia bitten and fails;
// acting as if they saw nothing lets him leave, and either guess of what he is ends the level.
class Level46 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> otherGirl, frank, bittenGirl;
    engine::Ref<ChatBubble> miaBubble, otherGirlBubble, frankBubble;
    engine::Ref<ChatBox> chat1, chat2, chat3;
    engine::Ref<engine::Object> watchCam, biteCam, seenCam, biteCam2, lastPartCam;
    engine::Ref<engine::Transform> frankBiteTarget, girlBiteTarget, frankLeavePos, miaBitePos, returnTarget1,
        returnTarget2, miaLastPartTarget, girlLastPartTarget;
    engine::Ref<engine::Object> mobilePhone;

    static constexpr const char* kFailScene = "HomeBoring";
    static constexpr float kSnapSeconds = 0.25f;

    void Start() override;

    // ---- bound in the scene ----
    void GoHome();
    void SeeWhatHappens();
    void ActDidntSee();
    void CallTheCops();
    void HeAVamipre();
    void HeAWerewolf();

private:
    engine::Routine Intro();
    void Snap(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& to);
    void Bite();
    engine::Routine GirlBitten();
    engine::Routine FrankLeaves();
    void LastPart();
    engine::Routine LastPartRoutine();
    engine::Routine FrankComesOver();
    engine::Routine MiaBitten();
    void Answer(const char* key);
    engine::Routine AnswerRoutine(std::string key);
};
