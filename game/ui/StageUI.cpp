#include "game/ui/StageUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/ui/RewindUI.h"

using QZGameBase::EventName;
using QZGameBase::Events;

void StageUI::SetStageUI(int level, int stageCount) {
    const int played = GameLoop::Level() - 1;
    const int usable = GameLoop::GetUsableSceneCount();
    // With no usable scene there is no cycle to count (and nothing to take a modulo by).
    const int completedCycles = usable > 0 ? played - played % usable : 0;
    CurrentLevel = level + completedCycles;

    StageUI* row = instance->Get();
    if (!row) return;
    const auto& marks = row->transform().children();
    for (int i = 0; i < static_cast<int>(marks.size()); ++i)
        if (stageCount < 2 || i >= stageCount) marks[i]->gameObject().SetActive(false);
}

void StageUI::BeginStage(bool delayed) {
    if (!delayed) {
        Events::InvokeEvent(EventName::StageBegin, engine::Boxed(StageCode()));
        return;
    }
    if (StageUI* row = instance->Get(); row && row->gameObject().activeInHierarchy()) {
        row->StartRoutine(row->DelayedBegin());
    } else {
        engine::Log::Warning("StageUI.BeginStage: no stage row is active in the scene, so the stage begin is reported now");
        Events::InvokeEvent(EventName::StageBegin, engine::Boxed(StageCode()));
    }
}

engine::Routine StageUI::DelayedBegin() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    Events::InvokeEvent(EventName::StageBegin, engine::Boxed(StageCode()));
}

void StageUI::EndStage(bool sendEvent, bool /*showAd*/) {
    if (sendEvent) Events::InvokeEvent(EventName::StageSuccess, engine::Boxed(StageCode()));
    if (StageUI* row = instance->Get(); row && *CurrentStage < row->transform().childCount()) {
        // A count below 0 (set by a script) has no mark to light; it still counts the success.
        engine::Transform* mark = row->transform().GetChild(*CurrentStage);
        if (engine::Transform* done = mark ? mark->GetChild(0) : nullptr) done->gameObject().SetActive(true);
        CurrentStage = *CurrentStage + 1;
    }
    RewindUI::_SkipRewind = false;
}

void StageUI::FailStage() { Events::InvokeEvent(EventName::StageFail, engine::Boxed(StageCode())); }

void StageUI::Awake() {
    if (StageUI* older = instance->Get(); older && older != this) engine::Object::Destroy(older);
    instance = engine::Ref<StageUI>(this);
}

void StageUI::Start() { CurrentStage = 0; }

// Early in the start order, so the passed-stage count is reset before the level scripts'
// starts set up the row and report their first stage.
REFLECT(StageUI, ORDER(-100), METHODS(BeginStage, FailStage))
