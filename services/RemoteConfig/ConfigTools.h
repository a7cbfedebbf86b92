#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Patching the framework's configuration tree from a remote diff. The last patch and the
// counter-patch that undoes it are kept in the persistent data folder, so a later patch starts
// from the unpatched configuration instead of stacking on the previous one.
namespace Palvane {

class ConfigTools {
public:
    using Tree = nlohmann::ordered_json;  // the configuration tree's own type (engine::Json)

    static constexpr const char* lastPatchIdKey = "Core_LastPatchId";
    static constexpr const char* patchedConfigHashKey = "Core_PatchedConfigHash";
    static constexpr const char* lastPatchFile = "lastPatch.json";
    static constexpr const char* lastCounterPatchFile = "lastCounterPatch.json";

    // Applies a JSON patch to the framework's loaded configuration (Core's tree).
    // False when the patch was refused (the reason is logged); nothing then changes.
    static bool ApplyPatch(const std::string& patchText, bool permanent);
    // The same on a given tree, with the patch files in `folder`.
    static bool ApplyPatch(Tree& config, const std::string& patchText, bool permanent, const std::filesystem::path& folder);

    // A counter-patch with exactly the keys of `source`: for each key, the value it had before
    // (from `firstCheck` first, then `secondCheck`), or null where neither has one.
    static Tree ThreeWayMerge(const Tree& source, const Tree* firstCheck, const Tree* secondCheck);

    // Merges `patch` into `target`: trees merge key by key, a null removes the key, any other
    // value replaces.
    static void Merge(Tree& target, const Tree& patch);

    static std::string ConfigHash(const Tree& config);
    static std::string Md5Hex(std::string_view text);  // lower-case hex of the bytes' MD5
};

}  // namespace Palvane
