/*
 * Waits a quarter of a second after the start, then switches its object off if
 * RemoteConfig::ReviewMode is on.
 */
#include "game/shell/HideIfReviewMode.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/shell/RemoteConfig.h"

REFLECT(HideIfReviewMode, BASE(QZGameBase::ScriptBase))

void HideIfReviewMode::Start() { StartRoutine(HideLater()); }

engine::Routine HideIfReviewMode::HideLater() {
    co_await engine::WaitSeconds(0.25f);
    if (*RemoteConfig::ReviewMode) gameObject().SetActive(false);
}
