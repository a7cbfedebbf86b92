#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

#include "services/Core/CoreService.h"
#include "services/Core/ILocalizationService.h"

namespace Palvane {

// Texts from data/localization/<language>.json (key -> text) under the content root.
class LocalizationService : public CoreService, public ILocalizationService {
public:
    explicit LocalizationService(std::string language = "en");

    bool Initialize() override;
    std::string GetString(const std::string& key) override;
    const std::string& CurrentLanguage() const override { return language_; }

    // Loads that language's table and raises LanguageChanged.
    void SetLanguage(const std::string& language);

    // The folder the tables are read from; data/localization under the content root by default.
    void SetFolder(std::filesystem::path folder);

private:
    void Load();
    std::filesystem::path File() const;

    std::string language_;
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::string> texts_;
    bool loaded_ = false;
    std::filesystem::path loadedFile_;  // the table texts_ holds, once it was read whole
};

}  // namespace Palvane
