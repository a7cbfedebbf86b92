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
    Load();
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

void LocalizationService::Load() {
    loaded_ = true;
    texts_.clear();
    std::filesystem::path folder = folder_.empty() ? engine::SceneManager::ContentRoot() / "data" / "localization" : folder_;
    std::filesystem::path file = folder / (language_ + ".json");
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
