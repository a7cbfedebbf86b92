#pragma once
#include <string>

#include "services/Core/CoreEvent.h"

namespace Palvane {

// Texts of the current language by key ("lv48_9").
class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;
    // The text for `key`; a key with no text returns the key itself.
    virtual std::string GetString(const std::string& key) = 0;
    virtual const std::string& CurrentLanguage() const = 0;
    // Raised after the language changed and its texts are loaded.
    CoreEvent LanguageChanged;
};

}  // namespace Palvane
