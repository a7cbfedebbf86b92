#include "services/Core/LocalizationService.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "services/Core/Core.h"
#include "services/Palvane/Log.h"

namespace Palvane {

namespace {
const bool registeredFactory = Core::AddServiceFactory<ILocalizationService>([] { return std::make_shared<LocalizationService>(); });
}

LocalizationService::LocalizationService(std::string language) : language_(std::move(language)) {}

bool LocalizationService::Initialize() {
    // A text shown before start-up has already read the table; reading it again finds the same.
    if (!loaded_ || loadedFile_ != File()) Load();
    return true;
}

void LocalizationService::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    loaded_ = false;
}

void LocalizationService::SetLanguage(const std::string& language) {
    language_ = language;
    Load();
    LanguageChanged.Raise("LanguageChanged");
}

std::filesystem::path LocalizationService::File() const {
    std::filesystem::path folder = folder_.empty() ? engine::SceneManager::ContentRoot() / "data" / "localization" : folder_;
    return folder / (language_ + ".json");
}

void LocalizationService::Load() {
    loaded_ = true;
    texts_.clear();
    loadedFile_.clear();
    std::filesystem::path file = File();
    std::ifstream in(file);
    if (!in) {
        Log::Error("Localization: cannot read " + file.string() + "; every text shows its key.");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        engine::Json table = engine::Json::parse(text.str(), nullptr, true, true);
        if (!table.is_object()) {
            Log::Error("Localization: " + file.string() + " is not an object of key to text; every text shows its key.");
            return;
        }
        for (auto it = table.begin(); it != table.end(); ++it) {
            if (it.value().is_string()) texts_[it.key()] = it.value().get<std::string>();
            else Log::Error("Localization: " + file.string() + ": the text of '" + it.key() + "' is not a string; skipped.");
        }
        loadedFile_ = file;
    } catch (const std::exception& e) {
        Log::Error("Localization: cannot parse " + file.string() + ": " + e.what() + "; every text shows its key.");
    }
}

std::string LocalizationService::GetString(const std::string& key) {
    if (!loaded_) Load();
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    engine::Log::Once(engine::LogLevel::Warning, "localization-missing:" + language_ + ":" + key,
                      "Localization: no text for the key '" + key + "' in '" + language_ + "'.");
    return key;
}

}  // namespace Palvane
