#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace QZGameBase {
class FerrisWheel;
}
class ChatBox;
class ChatBubble;
class SimpleTween;

// Level 42: the clown rides the ferris wheel. Riding after him fails; stopping the wheel passes
// the first stage. Then the police can be called any number of times (they come and go), and
// climbing the wheel passes the second stage: the clown escapes by helicopter and the level ends.
class Level42 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> otherGirl, clown;
    engine::Ref<Human> police;  // inactive in the scene; its own walk starts when first switched on
    engine::Ref<ChatBubble> miaBubble, otherBubble, clownBubble, policeBubble;
    engine::Ref<ChatBox> chat1, chat2;
    engine::Ref<engine::Object> clownFerrisCam, planCam, humanFerrisCam, rideFailCam, miaControlCam,
        ferrisWheelStopCam, nowWhatCam, climbCam, clownEscapeCam, helicopterCam, endingCam;
    engine::Ref<engine::Transform> ferrisClownSlot, ferrisHumanSlot, rideTarget, miaBegin, lirraBegin,
        miaControlTarget, miaPos2, lirraPos2, climbTarget, jumpSpot, policeTarget, policeReturn, helicopterEndPoint;
    engine::Ref<QZGameBase::FerrisWheel> ferrisWheel;
    engine::Ref<SimpleTween> controlArm;
    engine::Ref<engine::Object> mobilePhone, clownPhone, helicopter;
    engine::SceneEvent<> part1BeginEvent;
    float ferrisWheelAngle = -50;
    std::string nowWhatText, helloWeFoundText, soYouText, youllNeverNowText, heEscapeText, seeYouTomorrowText,
        nothingToDoText, howDoYouCatchText;

    static constexpr float kHelicopterHeight = 37.493f;

    void Start() override;

    // ---- bound in the scene ----
    void StopTheFerrisWheel();
    void RideOnFerrisWheel();
    void CallTheCops();
    void ClimbTheWheel();

private:
    engine::Routine Part1Begin();
    engine::Routine FerrisPart();
    engine::Routine StoppingFerris();
    engine::Routine RideFails();
    engine::Routine PoliceVisit();
    engine::Routine Escape();
    engine::Routine Parting();
    void BlackThenClear(float delay, engine::Action then);

    bool policeCalled_ = false;
};
