#pragma once
#include <vector>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Animator;
class Object;
class Transform;
}  // namespace engine
class ChatBubble;
class SquidFireController;

// Red light, green light: the intro, the light cycle and the guards' shooting. Runners report
// themselves with SquidKillHuman when they move in red; the shooting pass shoots whoever is on
// the list and still short of the finish.
class SquidGame1 : public QZGameBase::ScriptBase {
public:
    static inline engine::ProcessStatic<float> FinishZ{70.0f};  // the finish line's world depth
    static inline engine::ProcessStatic<bool> MoveState{false};  // running is allowed

    // ---- set in the scene ----
    engine::Ref<SquidFireController> fireController;
    engine::Ref<ChatBubble> miaBubble;
    engine::Ref<engine::Object> runCam;
    engine::Ref<engine::Object> tapToBeginText;
    engine::Ref<engine::Transform> mia;

    static constexpr const char* kTutorialKey = "SQ_RedLight_Tutorial";
    static constexpr float kGraceSeconds = 0.9f;
    static constexpr float kKillDelay = 0.4f;

    std::vector<engine::Ref<engine::Animator>> killList;
    bool killCoRunning = false;

    void OnEnable() override;
    void Start() override;

    // ---- bus ----
    void GameStart(const engine::Boxed&);
    void AddToKillList(const engine::Boxed& animator);
    void StopGame(const engine::Boxed&);

private:
    engine::Routine StartSequence();
    engine::Routine LightCycle();
    engine::Routine KillThemAll();
    engine::Routine DelayedKill(engine::Ref<engine::Animator> runner);
    engine::Routine ShootAfter(float seconds);
    void StartKillPass();

    engine::RoutineHandle lightCycle;
    bool stopped = false;
};
