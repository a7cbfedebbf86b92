#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

// The analytics client. Every event is appended at once as one JSON line
// {"t", "rt", "name", "params"} to analytics.jsonl in the persistent data folder, so a run's
// events can be read back after it ends. Needs a running World.
class AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void Initialize();
    static bool IsInitialized();

    // `params` is a JSON object of names to values (null: none). A name that is empty is
    // refused with a logged warning.
    static void LogEvent(const std::string& name, const Json& params = nullptr);

    static std::filesystem::path FilePath();  // PersistentDataPath()/analytics.jsonl

    // One observer for the whole process (the sim's trace).
    using Observer = std::function<void(const std::string& name, const Json& params)>;
    static void SetObserver(Observer observer);
};

}  // namespace engine
