/*
 * Hooks OnClick to the button on the same object. The sound plays on every click, while the energy
 * charge depends on the scene flag and the remote setting.
 */
#include "game/shell/ButtonClick.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"

REFLECT(ButtonClick, FIELDS(spendEnergy), METHODS(OnClick))

void ButtonClick::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.AddListener(this, [this] { OnClick(); }, "OnClick");
}

void ButtonClick::OnClick() {
    CommonAudio::PlayChatClick();
    // Read at the click: a remote change applies to the next press.
    if (!spendEnergy || *RemoteConfig::EnergyUseOnlyOnFail) return;
    GameLoop::SpendEnergy(1, true);
    // Done only after a charge, so the group takes no second press; nothing here enables it again.
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->interactable = group->blocksRaycasts = false;
}
