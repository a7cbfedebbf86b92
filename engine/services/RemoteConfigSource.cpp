/*
 * Serves remote settings as text from a local file, with overrides laid on top, after a simulated
 * delay. Fetch queues a step that either raises the failure event or rebuilds the whole table and
 * raises the loaded event. The getters read the last table built, so before the first successful
 * fetch they find nothing and return their defaults. Fetching does not require Initialize, which
 * only queues its own event.
 */
#include "engine/services/RemoteConfigSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/LaunchSettings.h"
#include "engine/device/PlatformQueue.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ServiceEvent.h"

namespace engine {

namespace {
struct RemoteState : WorldModule {
    bool initialized = false;
    bool initializing = false;
    bool fetching = false;
    bool loaded = false;
    bool fetchFails = false;
    double fetchSeconds = RemoteConfigSource::kDefaultFetchSeconds;
    RemoteConfigSource::Table values;
    std::map<std::string, std::string> overrides = LaunchSettings::Current().remoteOverrides;
    ServiceEvent<> initializedEvent;
    ServiceEvent<const RemoteConfigSource::Table&> loadedEvent;
    ServiceEvent<> failedEvent;
};
RemoteState& State() { return World::Current().Module<RemoteState>(); }

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

RemoteConfigSource::Table RemoteConfigSource::ReadDefaults() {
    Table table;
    const auto path = SceneManager::ContentRoot() / "data" / "config" / "remote.json";
    std::error_code ec;
    // A missing file is not an error: the result is an empty table and nothing is logged.
    if (!std::filesystem::exists(path, ec)) return table;
    try {
        JsonDocument doc = JsonDocument::Load(path);
        if (!doc.root().is_object()) doc.Fail("", "expected an object of remote keys and values");
        for (const auto& [key, value] : doc.root().items()) {
            // The client hands out text: strings as they are, anything else as its JSON.
            table[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    } catch (const JsonError& e) {
        Log::Error(std::string("remote config: ") + e.what() + "; fetching without defaults");
        // Drops entries read before the error, so a broken file yields no defaults rather than
        // some of them.
        table.clear();
    }
    return table;
}

void RemoteConfigSource::Initialize() {
    RemoteState& s = State();
    // Repeated calls, before or after the queued step, do nothing, so the event is raised once per
    // World.
    if (s.initialized || s.initializing) return;
    s.initializing = true;
    PlatformQueue::Later([] {
        RemoteState& st = State();
        st.initializing = false;
        st.initialized = true;
        st.initializedEvent.Raise();
    });
}

bool RemoteConfigSource::IsInitialized() { return State().initialized; }

void RemoteConfigSource::Fetch() {
    RemoteState& s = State();
    // A call during a fetch joins it: one result is raised for both.
    if (s.fetching) return;
    s.fetching = true;
    // Failure is decided at the request; SetFetchFails during a fetch applies to the next one.
    const bool fails = s.fetchFails;
    PlatformQueue::Later(
        [fails] {
            RemoteState& st = State();
            // Cleared before the events are raised, so a listener can start a new fetch, such as a
            // retry after a failure.
            st.fetching = false;
            // A failed fetch leaves the earlier values and the loaded flag as they were.
            if (fails) {
                Log::Info("remote config: fetch failed");
                st.failedEvent.Raise();
                return;
            }
            Table table = ReadDefaults();
            // Overrides go in last and win: with "a" as 1 in the file and 2 in the overrides, the
            // table holds 2. They may also add keys the file lacks.
            for (const auto& [key, value] : st.overrides) table[key] = value;
            st.values = std::move(table);
            st.loaded = true;
            const Table snapshot = st.values;  // listeners may fetch again
            st.loadedEvent.Raise(snapshot);
        },
        s.fetchSeconds);
}

bool RemoteConfigSource::IsFetching() { return State().fetching; }
bool RemoteConfigSource::IsLoaded() { return State().loaded; }
const RemoteConfigSource::Table& RemoteConfigSource::Values() { return State().values; }

std::optional<std::string> RemoteConfigSource::GetString(const std::string& key) {
    const Table& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::string RemoteConfigSource::GetString(const std::string& key, const std::string& defaultValue) {
    return GetString(key).value_or(defaultValue);
}

int RemoteConfigSource::GetInt(const std::string& key, int defaultValue) {
    auto text = GetString(key);
    if (!text || text->empty()) return defaultValue;
    int value = 0;
    // std::from_chars does not accept a leading plus, so it is skipped here and "+5" reads as 5.
    const char* first = text->data() + ((*text)[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text->data() + text->size(), value);
    // The whole text must be a number that fits an int: "12px", "1.5" and "99999999999" all give
    // the default.
    return ec == std::errc() && end == text->data() + text->size() ? value : defaultValue;
}

float RemoteConfigSource::GetFloat(const std::string& key, float defaultValue) {
    auto text = GetString(key);
    if (!text || text->empty()) return defaultValue;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // Trailing text gives the default, and so does a value such as "1e999", which strtod turns
    // into infinity.
    if (end != text->c_str() + text->size() || !std::isfinite(value)) return defaultValue;
    return static_cast<float>(value);
}

bool RemoteConfigSource::GetBool(const std::string& key, bool defaultValue) {
    auto text = GetString(key);
    if (!text) return defaultValue;
    // Case is ignored, so "TRUE" counts as true; other text, such as "yes" or an empty string,
    // gives the default.
    const std::string lower = Lower(*text);
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return defaultValue;
}

int RemoteConfigSource::OnInitialized(Action listener) { return State().initializedEvent.Add(std::move(listener)); }
int RemoteConfigSource::OnLoaded(ActionT<const Table&> listener) { return State().loadedEvent.Add(std::move(listener)); }
int RemoteConfigSource::OnFailed(Action listener) { return State().failedEvent.Add(std::move(listener)); }

void RemoteConfigSource::RemoveListener(int id) {
    RemoteState& s = State();
    s.initializedEvent.Remove(id);
    s.loadedEvent.Remove(id);
    s.failedEvent.Remove(id);
}

void RemoteConfigSource::SetFetchFails(bool fails) { State().fetchFails = fails; }
void RemoteConfigSource::SetFetchSeconds(double seconds) { State().fetchSeconds = std::max(0.0, seconds); }
// Values do not change until a fetch succeeds. One already under way picks the override up,
// because overrides are read when it completes.
void RemoteConfigSource::SetOverride(const std::string& key, const std::string& value) { State().overrides[key] = value; }

}  // namespace engine
