#pragma once
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
}
class ChatBubble;

// Candy cutting's frame: the guard's intro, the needle's input switch, and what a crack or the
// last corner does.
class SquidGame2 : public QZGameBase::ScriptBase {
public:
    static inline engine::ProcessStatic<bool> InputEnabled{false};  // the needle may move

    // ---- set in the scene ----
    engine::Ref<engine::Object> cam1;
    engine::Ref<ChatBubble> guardBubble;
    engine::Ref<engine::Object> lastCam;

    static constexpr const char* kTutorialKey = "SQ_Candy_Tutorial";
    // The guard's rules; the arcade room's win text keeps "lv_arcade_2".
    static constexpr const char* kRulesKey = "lv_arcade_candy_rules";
    static constexpr const char* kFailKey = "lv_arcade_3";

    void OnEnable() override;
    void Start() override;
    void GameFail(const engine::Boxed&);
    void GameSuccess(const engine::Boxed&);

private:
    engine::Routine Intro();
    bool ended = false;
};
