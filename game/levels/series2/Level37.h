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

// Level 37: the Halloween invitation. The scene starts the opening; going to dress up passes and
// loads the next level at once, going to rest leaves her crying as the friends walk off.
class Level37 : public LevelBase {
public:
    // ---- set in the scene ----
    std::vector<engine::Ref<Human>> humans;  // entry 0 speaks through boyBubble
    engine::Ref<SimpleCanvasGroupFade> miaBubble, boyBubble;
    engine::Ref<ChatBox> chat1;  // go and dress up, or go and rest
    engine::Ref<engine::Object> hallowCam;
    std::vector<engine::Ref<engine::Transform>> targets;  // the heroine's first, then one per friend
    std::string letGoDressText, youreBoringText;

    // ---- bound in the scene ----
    void Part1Begin();
    void GoDress();
    void GoRest();
    void SetLetGoDressText(const std::string& t) { letGoDressText = t; }
    void SetYoureBoringText(const std::string& t) { youreBoringText = t; }

private:
    engine::Routine Opening();
    engine::Routine Dress();
    engine::Routine Rest();

    Human* Friend(size_t i) const;
    void Answered();
    void FriendsWalkOff();
};
