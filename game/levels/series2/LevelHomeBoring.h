#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}
class ChatBubble;
class Human;

// "HomeBoring", after levels 45 and 46 send her home: she sits at home, bored and sad, and the
// failure is reported against the level that sent her there.
class LevelHomeBoring : public engine::Component {
public:
    // ---- set in the scene ----
    engine::Ref<Human> maGirl;
    engine::Ref<ChatBubble> miaBubble;
    engine::Ref<engine::Object> eventSystem;

    static constexpr const char* kLineKey = "lv_homeboring_1";
    static constexpr float kLineDelay = 1;
    static constexpr float kFailDelay = 2.5f;

    void Start() override;

private:
    engine::Routine Run();
};
