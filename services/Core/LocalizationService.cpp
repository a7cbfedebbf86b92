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
#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneManager.h"
#include "services/Core/Core.h"
#include "services/Palvane/Log.h"

namespace Palvane {

namespace {
const bool registeredFactory = Core::AddServiceFactory<ILocalizationService>([] { return std::make_shared<LocalizationService>(); });

// The table's members in file order, no text for one that is not a string. A key given twice
// keeps its first place and its last value, as a parsed document would.
struct TableEntries {
    std::vector<std::pair<std::string, std::optional<std::string>>> list;

    void Set(const std::string& key, std::optional<std::string> text) {
        auto [at, fresh] = index_.emplace(key, list.size());
        if (fresh) list.emplace_back(key, std::move(text));
        else list[at->second].second = std::move(text);
    }
    void Clear() {
        list.clear();
        index_.clear();
    }

private:
    std::unordered_map<std::string, size_t> index_;
};

// Reads the table's members in file order without building a document: an ordered document
// searches its members on every insert, which made the table the slowest file of a start.
struct TableReader : nlohmann::json_sax<nlohmann::json> {
    bool isObject = false;
    TableEntries entries;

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
        if (depth_ == 1 && isObject) entries.Set(key_, std::move(text));
        return true;
    }

    int depth_ = 0;
    bool seenValue_ = false;
    std::string key_;
};

// The table as it is usually written: one object of "key": "text" members in plain ASCII, with
// comments between them, read in one pass. Anything else (another value, a \u escape, a byte
// past ASCII, a syntax error) returns false and the whole text goes through TableReader, which
// accepts and refuses exactly what the JSON reader does; this pass accepts a subset of it.
class PlainTable {
public:
    explicit PlainTable(std::string_view text) : text_(text) {}

    bool Read(TableEntries& entries) {
        if (!Skip() || !Take('{') || !Skip()) return false;
        if (Take('}')) return Skip() && at_ == text_.size();
        while (true) {
            std::string key, value;
            if (!String(key) || !Skip() || !Take(':') || !Skip() || !String(value) || !Skip()) return false;
            entries.Set(key, std::move(value));
            if (Take('}')) return Skip() && at_ == text_.size();
            if (!Take(',') || !Skip()) return false;
        }
    }

private:
    bool Take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Spaces and comments; false at an unterminated or malformed comment.
    bool Skip() {
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++at_;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                size_t end = text_.find_first_of("\n\r", at_);
                at_ = end == std::string_view::npos ? text_.size() : end;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
                size_t end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos) return false;
                at_ = end + 2;
            } else {
                return c != '/';
            }
        }
        return true;
    }
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size() || !engine::AppendJsonEscape(text_[at_++], out)) return false;
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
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
        const std::string content = text.str();
        if (PlainTable(content).Read(reader.entries)) reader.isObject = true;
        else {
            reader.entries.Clear();
            nlohmann::json::sax_parse(content, &reader, nlohmann::json::input_format_t::json, true, true);
        }
        if (!reader.isObject) {
            Log::Error("Localization: " + file.string() + " is not an object of key to text; every text shows its key.");
            return;
        }
        for (const auto& [key, value] : reader.entries.list) {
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
