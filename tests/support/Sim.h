#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Boxed.h"

namespace engine {
class World;
}

namespace sim {

using Json = nlohmann::ordered_json;

// Settings other layers read from the command line; the Sim only keeps them.
struct SimSettings {
    std::map<std::string, std::string> remoteOverrides;  // --remote KEY=VALUE
    std::string appVersion;                               // empty: the build's own
    std::string ads = "complete";                         // complete, fail or none
    int screenWidth = 1080;
    int screenHeight = 2340;
    std::string clock;  // YYYY-MM-DDTHH:MM:SS; empty: not set
    int memoryMb = 0;   // 0: not set
    std::map<std::string, std::string> gameSettings;  // --setting NAME=VALUE
};

struct SimOptions {
    std::filesystem::path dataFolder;  // empty: a fresh temporary folder, removed at the end
    std::filesystem::path contentRoot = MIA_SOURCE_DIR;
    uint32_t seed = 0;
    std::ostream* traceOut = nullptr;  // also write each trace line here as it happens
    // Whether the bus event raised every frame (LATE_UPDATE) is traced; unset: the process default.
    std::optional<bool> traceFrames = std::nullopt;
};

// What a Sim without its own traceFrames setting does (true unless changed): mia-sim leaves the
// per-frame event out unless asked, so a long run's trace and memory stay small.
void SetTraceFramesByDefault(bool traced);

// How far one stepping call may run before it gives up, so a game frozen at time scale 0 fails
// instead of hanging.
struct StepLimits {
    double unscaledSeconds = 600;
    int frames = 100000;
};

// The game headless on the deterministic clock: one World, saves in a data folder, a seeded
// generator, and a trace of what happened (bus events, scene operations, saves, log lines,
// script steps). Tests and mia-sim both run on it. One Sim at a time: the engine's statics
// (the log, the saves, the bus observer) are shared by the process.
class Sim {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Sim(SimOptions options = {});
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    engine::World& world() { return *world_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    SimSettings settings;
    // What the remote-configuration stand-in answers instead of its defaults file.
    const std::map<std::string, std::string>& remoteOverrides() const { return settings.remoteOverrides; }

    // A saved value before start, from "KEY=VALUE": integer text is an int, other numbers are
    // floats, a value in double quotes or anything else a string. False (with the reason) for
    // text without a key.
    bool SetPref(const std::string& assignment, std::string* error = nullptr);
    void SetPref(const std::string& key, const std::string& valueText);

    // Scene loads by build name, build index or file path; applied at the start of the next frame.
    void LoadScene(const std::string& nameOrPath);
    void LoadScene(int buildIndex);
    // Loads at once; false with the loader's file:line:column message when the file does not load.
    bool LoadSceneNow(const std::string& nameOrPath, std::string* error = nullptr);

    // Frames of exactly 1/60 s.
    void Step(int frames = 1);
    // Steps until `done` holds (checked before each frame), the game clock has advanced by
    // `gameTimeout` seconds (when given), or a limit is hit.
    struct RunOutcome {
        enum class Kind { Done, TimedOut, GaveUp };
        Kind kind = Kind::Done;
        std::string why;  // for GaveUp
        bool done() const { return kind == Kind::Done; }
    };
    RunOutcome RunUntil(const std::function<bool()>& done, std::optional<double> gameTimeout = std::nullopt,
                        StepLimits limits = {});
    // Advances the game clock by `seconds`; false when a limit was hit first.
    bool StepSeconds(double seconds, StepLimits limits = {});

    // ---- the trace ----
    const std::vector<Json>& Trace() const { return trace_; }
    std::vector<Json> TraceOfKind(const std::string& kind) const;
    std::vector<Json> Events(const std::string& name) const;
    bool SawEvent(const std::string& name) const;
    std::optional<int> FirstEventFrame(const std::string& name) const;
    std::optional<double> FirstEventTime(const std::string& name) const;
    // Log lines (kind "log") whose text contains `part`.
    std::vector<Json> LogLines(const std::string& part) const;
    // Index of the first trace line written in the current frame (or after the last one ran).
    size_t frameTraceStart() const { return frameTraceStart_; }

    // Lines the services layer and the script runner add.
    void TraceAnalytics(const std::string& name, const Json& params);
    void TraceAd(const std::string& op, const std::string& type, const std::string& placement);
    void TraceStep(const std::string& step);
    void TraceEvent(const std::string& name, const std::string& payloadJson);

private:
    void Add(const std::string& kind, Json fields);
    // The value a write left, in the type it was saved as (numbers as numbers).
    static Json SavedValue(const std::string& key, const std::string& valueText);

    std::unique_ptr<engine::World> world_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    std::ostream* traceOut_ = nullptr;
    std::vector<Json> trace_;
    size_t frameTraceStart_ = 0;
    bool tracePrefs_ = true;
    bool traceFrames_ = true;
    int logSink_ = 0;
};

// Number text as a value: integral text in int range is an int, other numbers a float;
// nothing for text that is not a number ("inf", "1x", "").
std::optional<engine::Boxed> ParseNumber(const std::string& text);

}  // namespace sim
