#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

// The row of stage marks on the level screen, and the one place level scripts report stage
// begins, successes and failures from. Child i is the mark of stage i + 1; its first child is
// the "done" mark, lit when that stage is passed.
class StageUI : public engine::Component {
public:
    static inline engine::ProcessStatic<engine::Ref<StageUI>> instance{};
    static inline engine::ProcessStatic<int> CurrentLevel{0};  // the level number in stage codes
    static inline engine::ProcessStatic<int> CurrentStage{0};  // stages passed in this scene

    // `level` is the scene's own number; the completed cycles of the scene order are added.
    static void SetStageUI(int level, int stageCount);
    // Delayed: reported after two frame ends, with the stage code of that moment.
    static void BeginStage(bool delayed);
    static void EndStage(bool sendEvent, bool showAd);
    static void FailStage();
    static int GetCustomLevelNumber(int level, int stage) { return stage + level * 1000 + 1; }
    static int StageCode() { return GetCustomLevelNumber(*CurrentLevel, *CurrentStage); }

    void Awake() override;
    void Start() override;

private:
    engine::Routine DelayedBegin();
};
