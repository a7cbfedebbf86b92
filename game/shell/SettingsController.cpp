/*
 * Runs the settings panel as a two-state switch: each ShowHideSettings call flips isVisible and
 * starts the matching fade, with panelFade holding the one in progress. Opening pauses game time
 * once its fade is done, and closing resumes it first. Sound and Haptic pass the toggle values on
 * to GameLoop, which is also where the toggles are read from on opening.
 */
#include "game/shell/SettingsController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/shell/GameLoop.h"

REFLECT(SettingsController, FIELDS(settingsObj, soundToggle, hapticToggle, soundOffObj, hapticOffObj),
        METHODS(ShowHideSettings, Sound, Haptic, TermsOfServices, PrivacyPolicy, GoArcade))

void SettingsController::ShowHideSettings() {
    engine::CanvasGroup* group = settingsObj ? settingsObj->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        engine::Log::Error("SettingsController: settingsObj has no canvas group on " + DebugPath());
        return;
    }
    // Flipped only after the group is found, so a failed call leaves the state as it was.
    isVisible = !isVisible;
    // A close during the opening fade must not be followed by that fade's pause.
    panelFade.Kill();
    engine::Ref<engine::CanvasGroup> groupRef(group);
    if (isVisible) {
        // Read on each opening, so the toggles match GameLoop even if the settings changed
        // elsewhere.
        if (soundToggle) soundToggle->SetIsOn(GameLoop::SoundEnabled());
        if (hapticToggle) hapticToggle->SetIsOn(GameLoop::HapticEnabled());
        settingsObj->SetActive(true);
        // The pause waits for the end of the fade, because the fade runs on game time and would
        // stand still at a time scale of 0.
        panelFade = engine::Tweens::Fade(*group, 1.0f, 0.25f).OnComplete({this, [groupRef] {
            if (auto* g = groupRef.Get()) g->interactable = g->blocksRaycasts = true;
            engine::Time::timeScale = 0.0f;
        }});
    } else {
        // Time must run again before the closing fade starts, or the panel would never fade out.
        engine::Time::timeScale = 1.0f;
        // Input is cut at once, so the panel takes no clicks while it fades.
        group->interactable = group->blocksRaycasts = false;
        panelFade = engine::Tweens::Fade(*group, 0.0f, 0.25f).OnComplete({this, [this] {
            if (settingsObj) settingsObj->SetActive(false);
        }});
    }
}

void SettingsController::Sound(bool val) {
    if (soundOffObj) soundOffObj->SetActive(!val);
    GameLoop::SetSoundEnabled(val);
}

void SettingsController::Haptic(bool val) {
    if (hapticOffObj) hapticOffObj->SetActive(!val);
    GameLoop::SetHapticEnabled(val);
}

void SettingsController::TermsOfServices() { engine::Device::OpenUrl(kTermsUrl); }
void SettingsController::PrivacyPolicy() { engine::Device::OpenUrl(kPrivacyUrl); }
void SettingsController::GoArcade() { engine::SceneManager::LoadScene("ArcadeRoom"); }
