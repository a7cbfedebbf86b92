/*
 * Appends each event to a file as one line of JSON, then passes it to the observer. The file is
 * opened and closed for every event, and logging does not depend on Initialize having been called.
 */
#include "engine/services/AnalyticsClient.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

namespace engine {

namespace {
AnalyticsClient::Observer& TheObserver() {
    static AnalyticsClient::Observer observer;
    return observer;
}

struct AnalyticsState : WorldModule {
    bool initialized = false;
};
AnalyticsState& State() { return World::Current().Module<AnalyticsState>(); }
}  // namespace

void AnalyticsClient::Initialize() { State().initialized = true; }
bool AnalyticsClient::IsInitialized() { return State().initialized; }

std::filesystem::path AnalyticsClient::FilePath() { return PersistentDataPath() / kFileName; }

void AnalyticsClient::LogEvent(const std::string& name, const Json& params) {
    State();  // a World must run, as for every stand-in
    if (name.empty()) {
        Log::Warning("analytics: an event without a name was dropped");
        return;
    }
    Json fields = params.is_null() ? Json::object() : params;
    // A bare value is wrapped to keep params an object: 5 becomes {"value": 5}.
    if (!fields.is_object()) fields = Json{{"value", params}};
    Json line{{"t", Time::timeExact}, {"rt", Time::unscaledTimeExact}, {"name", name}, {"params", fields}};

    const auto path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    // The -1 keeps the JSON on a single line, and `replace` substitutes invalid UTF-8 where the
    // default handler would throw.
    if (out) out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // A failed open also ends up here, as does a folder that could not be created.
    if (!out) Log::Once(LogLevel::Error, "analytics-write", "analytics: cannot write " + path.string() + "; events are not kept");

    // The observer gets the normalised fields, even when the write failed.
    if (const auto& observer = TheObserver()) observer(name, fields);
}

void AnalyticsClient::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

}  // namespace engine
