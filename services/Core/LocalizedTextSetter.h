#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace Palvane {

// Puts the text of one key wherever the scene binds `textChanged` (a text's text, a level
// script's string field): when it wakes, and again whenever the language changes.
class LocalizedTextSetter : public engine::Component {
public:
    std::string localizedText;        // the key, set in the scene
    std::string localizedStringKey;   // older scenes kept the key here
    engine::SceneEvent<std::string> textChanged;

    void Awake() override;
    void OnDestroy() override;

    // Sends the current text of the key to textChanged.
    void UpdateText();

private:
    void LanguageChanged();
    void RestoreLegacyKey();
};

}  // namespace Palvane
