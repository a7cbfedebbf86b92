/*
 * Small independent scene helpers: one resets a scroll bar when enabled, one reapplies fixed world
 * angles every frame, and one turns its public flags into visible panels.
 */
#include "game/ui/SceneUtilities.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Scrollbar.h"

void ScrollbarReset::OnEnable() { StartRoutine(ResetAtFrameEnd()); }

engine::Routine ScrollbarReset::ResetAtFrameEnd() {
    // Waits for the end of the frame so that values set earlier in it do not replace the reset.
    co_await engine::EndOfFrame();
    if (auto* bar = GetComponent<engine::Scrollbar>()) bar->SetValue(1.0f);
}

REFLECT(ScrollbarReset)

void RotationFixer::Start() { self = &transform(); }

void RotationFixer::Update() {
    if (self) self->SetEulerAngles(targetAngles);
}

REFLECT(RotationFixer, FIELDS(targetAngles))

void UIManager::Update() {
    // The flags are polled, so a panel is switched on again every frame while its flag is set.
    if (fail && failPanel) failPanel->SetActive(true);
    if (success && successPanel) successPanel->SetActive(true);
}

void UIManager::NextLevel() {
    if (level2) level2->SetActive(true);
    if (level1) level1->SetActive(false);
    if (successPanel) successPanel->SetActive(false);
    // Must be cleared with the panel, or the next Update would show it again.
    success = false;
}

void UIManager::Restart() { engine::SceneManager::LoadScene("SampleScene"); }

REFLECT(UIManager, FIELDS(successPanel, failPanel, level1, level2, fail, success), METHODS(NextLevel, Restart),
        OPTIONAL(successPanel, failPanel, level1, level2))
REFLECT(StaticBatcher)
REFLECT(SetDeactive)
