#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine

// Opens and closes the settings panel (the game is paused while it is open), switches sound
// and vibration, opens the legal pages and leads to the arcade room.
class SettingsController : public engine::Component {
public:
    static constexpr const char* kTermsUrl = "https://quennet.games/terms-of-service";
    static constexpr const char* kPrivacyUrl = "https://quennet.games/privacy-policy";

    engine::Ref<engine::Object> settingsObj;  // the panel, with a canvas group
    engine::Ref<engine::Toggle> soundToggle, hapticToggle;
    engine::Ref<engine::Object> soundOffObj, hapticOffObj;

    void ShowHideSettings();
    void Sound(bool val);
    void Haptic(bool val);
    void TermsOfServices();
    void PrivacyPolicy();
    void GoArcade();

    bool IsVisible() const { return isVisible; }

private:
    bool isVisible = false;
    engine::Tween panelFade;  // the open or close fade still running
};
