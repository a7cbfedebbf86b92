#include "services/RemoteConfig/ConfigTools.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "services/Palvane/Log.h"
#include "engine/store/Prefs.h"
#include "services/Core/Core.h"

namespace Palvane {

namespace {

namespace fs = std::filesystem;
using Tree = ConfigTools::Tree;

constexpr const char* identicalPatchMessage = "New patch is identical to currently applied one";
constexpr const char* missingCounterPatchMessage =
    "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!";
constexpr const char* saveFailedMessage = "Could not save patch on the disk because of I/O Exception";

// Empty when the file is missing or unreadable.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Written next to the target first, so a crash mid-write never leaves half a file under the real name.
fs::path WriteTemporary(const fs::path& target, const std::string& text) {
    fs::path temporary = target;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::ios_base::failure("cannot write " + temporary.string());
    return temporary;
}

// The patch files and their keys as one unit: the keys are cleared before the files change and
// set only once both files are in place, so an interrupted save reads as "no patch recorded"
// rather than as a patch paired with the wrong counter-patch.
void SavePatchState(const fs::path& folder, const Tree& counterPatch, const std::string& patchText, const std::string& patchId,
                    const std::string& configHash) {
    engine::Prefs::DeleteKey(ConfigTools::lastPatchIdKey);
    engine::Prefs::DeleteKey(ConfigTools::patchedConfigHashKey);
    fs::create_directories(folder);
    fs::path counterFile = folder / ConfigTools::lastCounterPatchFile;
    fs::path patchFile = folder / ConfigTools::lastPatchFile;
    fs::path counterTemporary = WriteTemporary(counterFile, counterPatch.dump());
    fs::path patchTemporary = WriteTemporary(patchFile, patchText);
    fs::rename(counterTemporary, counterFile);
    fs::rename(patchTemporary, patchFile);
    engine::Prefs::SetString(ConfigTools::lastPatchIdKey, patchId);
    engine::Prefs::SetString(ConfigTools::patchedConfigHashKey, configHash);
}

void SaveOrLog(const fs::path& folder, const Tree& counterPatch, const std::string& patchText, const std::string& patchId,
               const std::string& configHash) {
    try {
        SavePatchState(folder, counterPatch, patchText, patchId, configHash);
    } catch (const std::exception& e) {
        Palvane::Log::Error(std::string(saveFailedMessage) + " (" + e.what() + ")");
    }
}

// A JSON object, or nothing (with the reason logged) for text that is not one.
bool ParseTree(const std::string& text, const char* what, Tree& out) {
    try {
        out = Tree::parse(text);
    } catch (const Tree::exception& e) {  // a syntax error, or a number beyond a double (1e400)
        Palvane::Log::Error(std::string("Cannot read ") + what + ": " + e.what());
        return false;
    }
    if (!out.is_object()) {
        Palvane::Log::Error(std::string("Cannot read ") + what + ": expected a JSON object");
        return false;
    }
    return true;
}

const Tree* Child(const Tree* tree, const std::string& key) {
    if (!tree || !tree->is_object()) return nullptr;
    auto it = tree->find(key);
    return it == tree->end() ? nullptr : &*it;
}

}  // namespace

std::string ConfigTools::Md5Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

// Hashed with sorted keys, so equal trees hash equally whatever order their keys came in.
std::string ConfigTools::ConfigHash(const Tree& config) { return Md5Hex(nlohmann::json::parse(config.dump()).dump()); }

void ConfigTools::Merge(Tree& target, const Tree& patch) { target.merge_patch(patch); }

Tree ConfigTools::ThreeWayMerge(const Tree& source, const Tree* firstCheck, const Tree* secondCheck) {
    Tree out = Tree::object();
    for (auto it = source.begin(); it != source.end(); ++it) {
        const std::string& key = it.key();
        const Tree* first = Child(firstCheck, key);
        const Tree* second = Child(secondCheck, key);
        if (it->is_object()) {
            // Where the key held a plain value (or, in a counter-patch, null: it was absent), that
            // value is what restores it; recording null would delete a value the patch replaced.
            if (first && !first->is_object()) {
                out[key] = *first;
            } else if (!first && second && !second->is_object()) {
                out[key] = *second;
            } else if (!first && !second) {
                out[key] = nullptr;
            } else {
                out[key] = ThreeWayMerge(*it, first, second && second->is_object() ? second : nullptr);
            }
        } else {
            out[key] = first ? *first : second ? *second : Tree(nullptr);
        }
    }
    return out;
}

bool ConfigTools::ApplyPatch(Tree& config, const std::string& patchText, bool permanent, const fs::path& folder) {
    const std::string patchId = Md5Hex(patchText);
    std::error_code ec;
    const bool previousPatch = fs::exists(folder / lastPatchFile, ec);
    const std::string storedHash = engine::Prefs::GetString(patchedConfigHashKey);
    // The loaded configuration still carries the recorded patch. Our configuration is rebuilt
    // from its data files every run, so on a new run it does not, and the patch is applied again.
    const bool carriesPreviousPatch = previousPatch && !storedHash.empty() && storedHash == ConfigHash(config);

    const std::string lastId = engine::Prefs::GetString(lastPatchIdKey);
    if (!lastId.empty() && lastId == patchId && carriesPreviousPatch) {
        Palvane::Log::Info(identicalPatchMessage);
        return true;
    }

    Tree patch;
    if (!ParseTree(patchText, "the configuration patch", patch)) return false;

    Tree result = config;
    if (carriesPreviousPatch) {
        const std::string counterText = ReadText(folder / lastCounterPatchFile);
        Tree oldCounterPatch;
        if (IsBlank(counterText) || !ParseTree(counterText, lastCounterPatchFile, oldCounterPatch)) {
            Palvane::Log::Error(missingCounterPatchMessage);
            return false;
        }
        // Undo the previous patch, then apply the new one. The new counter-patch keeps the
        // pre-patch values the old one holds, so it still restores the unpatched configuration.
        Merge(result, oldCounterPatch);
        Merge(result, patch);
        if (permanent) SaveOrLog(folder, ThreeWayMerge(patch, &oldCounterPatch, &config), patchText, patchId, ConfigHash(result));
    } else {
        Merge(result, patch);
        if (permanent) SaveOrLog(folder, ThreeWayMerge(patch, &config, &config), patchText, patchId, ConfigHash(result));
    }
    config = std::move(result);
    return true;
}

bool ConfigTools::ApplyPatch(const std::string& patchText, bool permanent) {
    return ApplyPatch(Core::Config().Tree(), patchText, permanent, engine::PersistentDataPath());
}

}  // namespace Palvane
