#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {

// The remote-configuration client: a flat table of string keys and values. Headless, a fetch
// answers after a short stretch of unscaled time with data/config/remote.json, each key replaced
// by the value given on the command line (mia-sim --remote), or fails when told to. Needs a
// running World; every answer arrives on a later frame, never inside the call.
class RemoteConfigSource {
public:
    using Table = std::map<std::string, std::string>;
    static constexpr double kDefaultFetchSeconds = 0.5;

    // Initialised is raised a frame later (once).
    static void Initialize();
    static bool IsInitialized();
    // Loaded (with the table) or Failed after the fetch time; a fetch while one runs is ignored.
    static void Fetch();
    static bool IsFetching();
    static bool IsLoaded();  // a fetch has succeeded in this process

    // The last fetched table; empty before the first success.
    static const Table& Values();
    static std::optional<std::string> GetString(const std::string& key);
    // The default when the key is missing or its text is not of that type.
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);  // "true"/"false" in any case, 1/0

    static int OnInitialized(Action listener);
    static int OnLoaded(ActionT<const Table&> listener);
    static int OnFailed(Action listener);
    static void RemoveListener(int id);  // any of the three

    // Tests and the runner: the next fetches fail, take this long, or see this value.
    static void SetFetchFails(bool fails);
    static void SetFetchSeconds(double seconds);
    static void SetOverride(const std::string& key, const std::string& value);

    // The defaults file as a table; a missing file is an empty table, a broken one is logged.
    static Table ReadDefaults();
};

}  // namespace engine
