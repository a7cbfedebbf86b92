#include "services/Core/LocalizationService.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "services/Core/Core.h"
#include "services/Palvane/Log.h"

namespace Palvane {

namespace {
const bool registeredFactory = Core::AddServiceFactory<ILocalizationService>([] { return std::make_shared<LocalizationService>(); });
}

namespace {
// Reads the table's members in file order without building a document: an ordered document
// searches its members on every insert, which made the table the slowest file of a start.
// A key given twice keeps its first place and its last value, as a parsed document would.
struct TableReader : nlohmann::json_sax<nlohmann::json> {
    bool isObject = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> entries;  // no text: not a string

    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Value(std::nullopt); }
    bool number_integer(number_integer_t) override { return Value(std::nullopt); }
    bool number_unsigned(number_unsigned_t) override { return Value(std::nullopt); }
    bool number_float(number_float_t, const string_t&) override { return Value(std::nullopt); }
    bool string(string_t& text) override { return Value(std::move(text)); }
    bool binary(binary_t&) override { return Value(std::nullopt); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& name) override {
        if (depth_ == 1) key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        throw error;
    }

private:
    bool Open(bool object) {
        if (depth_ == 0) isObject = object && !seenValue_;  // the first token decides what the file holds
        if (depth_ == 1) Value(std::nullopt);
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Value(std::optional<std::string> text) {
        if (depth_ == 0) seenValue_ = true;
        if (depth_ != 1 || !isObject) return true;
        auto [at, fresh] = index_.emplace(key_, entries.size());
        if (fresh) entries.emplace_back(key_, std::move(text));
        else entries[at->second].second = std::move(text);
        return true;
    }

    int depth_ = 0;
    bool seenValue_ = false;
    std::string key_;
    std::unordered_map<std::string, size_t> index_;
};
}  // namespace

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
        TableReader reader;
        nlohmann::json::sax_parse(text.str(), &reader, nlohmann::json::input_format_t::json, true, true);
        if (!reader.isObject) {
            Log::Error("Localization: " + file.string() + " is not an object of key to text; every text shows its key.");
            return;
        }
        for (const auto& [key, value] : reader.entries) {
            if (value) texts_[key] = *value;
            else Log::Error("Localization: " + file.string() + ": the text of '" + key + "' is not a string; skipped.");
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
