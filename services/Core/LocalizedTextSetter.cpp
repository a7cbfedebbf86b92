#include "services/Core/LocalizedTextSetter.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "services/Core/Core.h"
#include "services/Palvane/Log.h"

namespace Palvane {

void LocalizedTextSetter::Awake() {
    RestoreLegacyKey();
    Core::Localization().LanguageChanged.Add(DELEGATE_OF(, this, LanguageChanged));
    UpdateText();
}

void LocalizedTextSetter::OnDestroy() { Core::Localization().LanguageChanged.Remove(DELEGATE_OF(, this, LanguageChanged)); }

void LocalizedTextSetter::RestoreLegacyKey() {
    if (localizedStringKey.empty()) return;
    if (localizedText.empty()) {
        localizedText = localizedStringKey;
        localizedStringKey.clear();
        return;
    }
    Log::ErrorFormat(this,
                     "LocalizedTextSetter contains legacy localization key ({0}), but it cannot be restored to already "
                     "filled localizedText ({1}).",
                     localizedStringKey, localizedText);
}

void LocalizedTextSetter::UpdateText() {
    if (localizedText.empty()) {
        engine::Log::Once(engine::LogLevel::Warning, "LocalizedTextSetter-no-key:" + gameObject().DebugPath(),
                          "LocalizedTextSetter on " + gameObject().DebugPath() + " has no key; nothing to show.");
        return;
    }
    textChanged.Invoke(Core::Localization().GetString(localizedText));
}

void LocalizedTextSetter::LanguageChanged() {
    if (isActiveAndEnabled()) UpdateText();
}

// Wakes before the components it fills, so their own Awake already sees the text.
REFLECT(LocalizedTextSetter, FIELDS(localizedText, localizedStringKey, textChanged), METHODS(UpdateText), ORDER(-100))

}  // namespace Palvane
