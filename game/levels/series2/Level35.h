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
class SimpleCanvasGroupFade;

// Level 35: the treasure and the clown. A wrong spot on the map only brings the box back; the
// right one digs up the treasure, which a clown grabs and takes to his boat. Chasing him or
// throwing a rock after him both pass; the level cannot fail.
class Level35 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> myBoy, clown;
    engine::Ref<SimpleCanvasGroupFade> miaBubble, boyBubble;
    engine::Ref<ChatBox> chat1;  // dig here (right), dig there (wrong)
    engine::Ref<ChatBox> chat2;  // chase him, or throw something
    engine::Ref<engine::Object> mapCam, followCam, treasureCam, chaseCamera, clownLostCam, endCam;
    engine::Ref<engine::Transform> treasureMap;
    engine::Ref<engine::Object> treasure;
    engine::Ref<engine::ParticleSystem> treasureFX;
    engine::Ref<engine::Object> rock;  // the template each throw copies
    engine::Ref<engine::Transform> clownBoat, endBoat;
    engine::Ref<engine::Transform> digCorrectTargetMia, digCorrectTargetBoy, digWrongTargetMia, digWrongTargetBoy,
        clownGetTreasureTarget, clownEscapeTarget, boyChaseTarget;
    std::string whereDigText, letsDigText, foundText, itsNotHereText, whatHeStealText, findAndMakeYouPay;

    void Start() override;

    // ---- bound in the scene ----
    void DigCorrect();
    void DigWrong();
    void ChaseHim();
    void ThrowSomething();
    void TreasureFound();  // called by name once the treasure is up
    void ThrowPaper();     // the heroine's throw
    void LevelLastScene();
    void SetWhereDigText(const std::string& t) { whereDigText = t; }
    void SetLetsDigText(const std::string& t) { letsDigText = t; }
    void SetFoundText(const std::string& t) { foundText = t; }
    void SetItsNotHereText(const std::string& t) { itsNotHereText = t; }
    void SetWhatHeStealText(const std::string& t) { whatHeStealText = t; }
    void SetFindAndMakeYouPay(const std::string& t) { findAndMakeYouPay = t; }

private:
    engine::Routine Opening();
    engine::Routine ClownTakesIt();
    engine::Routine LastScene();

    void LeaveTheMap();
    void DugUp();
    void WrongSpot();
    void ClownAboard(bool chased);
    void Text(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text);
};
