#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChatBox;
class SimpleCanvasGroupFade;

// Level 31: the friends land on the island. Searching now (splitting up) loads "Fail-Island";
// searching tomorrow lets the boyfriend speak, they walk off together, the clown's boat comes into
// view and the level succeeds.
class Level31 : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> friendGirl, friendBoy, otherHuman;
    engine::Ref<SimpleCanvasGroupFade> myGirlBubble, friendGirlBubble, friendBoyBubble;
    engine::Ref<ChatBox> chat1;
    engine::Ref<engine::Object> charSetBoat, charSetIsland, clownBoat;
    engine::Ref<engine::Object> entryCam, closerCam, friendBoyCam, endingCam, clownCam;
    // Where each leaves to: the girlfriend, the boyfriend, the other one, the heroine.
    std::vector<engine::Ref<engine::Transform>> leaveTargets;
    std::string splitUpText;  // filled by the scene's localization

    static constexpr const char* kFailScene = "Fail-Island";

    void Start() override;

    // ---- bound in the scene ----
    void SearchNow();
    void SearchTomorrow();
    void SetSplitUpText(const std::string& text) { splitUpText = text; }

private:
    engine::Routine Arrival();
    engine::Routine SplitUp();
    engine::Routine Tomorrow();
    void GroupLeaves();
};
