/*
 * Runs the game on a fixed clock and turns what happens into trace lines. The constructor hooks
 * observers into the engine's process-wide log, saves, bus, ads and analytics; they all end in
 * Add, which stamps the clocks and the frame, writes the line out if asked and keeps it in trace_.
 * Step advances the world one frame at a time and RunUntil builds waiting on top of it, while the
 * query methods scan the kept trace in order. The observers hold this object's address, so the
 * destructor has to unhook them.
 */
#include "tests/support/Sim.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/LaunchSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/store/Prefs.h"
#include "framework/EventName.h"
#include "framework/Events.h"

namespace fs = std::filesystem;

namespace sim {

namespace {
// Slack for clock comparisons: sums of 1/60 in floating point may land a hair short of a whole
// second, which would cost one frame more.
constexpr double kEpsilon = 1e-6;
bool traceFramesByDefault = true;

// Clocks in the trace read to the microsecond: exact enough to tell frames apart, short to read.
double Seconds(double exact) { return std::round(exact * 1e6) / 1e6; }

// Empty when no private folder can be made.
fs::path MakeTemporaryFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / "mia-sim-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so pattern must be a
    // writable string of its own; null means no folder was created.
    if (char* made = mkdtemp(pattern.data())) return fs::path(made);
    return {};
}
}  // namespace

void SetTraceFramesByDefault(bool traced) { traceFramesByDefault = traced; }

namespace {
bool IsDigitAt(const std::string& text, size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }

// Digits from i on; returns where they end.
size_t SkipDigits(const std::string& text, size_t i) {
    while (IsDigitAt(text, i)) ++i;
    return i;
}

// [+-]? digits [. digits?] or [+-]? . digits, then an optional exponent: the forms a script writes.
// Scanned by hand: building a regular expression cost every start a fraction of a millisecond.
bool IsDecimal(const std::string& text, bool& integral) {
    // An optional sign is skipped before digits are counted, so "+" alone has none and fails,
    // while "-.5" goes on to the fraction.
    size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const size_t digitsFrom = i;
    i = SkipDigits(text, i);
    const bool leadingDigits = i > digitsFrom;
    // Only digits up to the end, after an optional sign, count as integral: "12" does, while "12."
    // and "1e3" are decimals but not integral.
    integral = leadingDigits && i == text.size();
    if (i < text.size() && text[i] == '.') {
        const size_t fractionFrom = ++i;
        i = SkipDigits(text, i);
        // One side of the point must have digits: "1." and ".5" pass, "." does not.
        if (!leadingDigits && i == fractionFrom) return false;
    } else if (!leadingDigits) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t exponentFrom = i;
        i = SkipDigits(text, i);
        if (i == exponentFrom) return false;
    }
    return i == text.size();
}
}  // namespace

std::optional<engine::Boxed> ParseNumber(const std::string& text) {
    bool integral = false;
    if (!IsDecimal(text, integral)) return std::nullopt;
    if (integral) {
        // from_chars takes a minus but no plus, so a leading plus is stepped over.
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        int value = 0;
        auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
        // Text beyond int range falls through to the float path: "3000000000" becomes the float
        // 3e9.
        if (ec == std::errc() && end == text.data() + text.size()) return engine::Boxed(value);
    }
    double value = std::strtod(text.c_str(), nullptr);
    // Checked while still a double, since converting a value beyond float's range has no defined
    // result; "1e39" gives nothing.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return engine::Boxed(static_cast<float>(value));
}

Sim::Sim(SimOptions options)
    : traceOut_(options.traceOut), traceFrames_(options.traceFrames.value_or(traceFramesByDefault)) {
    world_ = std::make_unique<engine::World>();
    engine::Random::Seed(options.seed);
    engine::SceneManager::SetContentRoot(options.contentRoot);

    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
        Add("log", Json{{"level", engine::LogLevelName(level)}, {"text", text}});
    });
    engine::SceneManager::AddObserver([this](const std::string& op, const std::string& name) {
        Add("scene", Json{{"op", op}, {"name", name}});
    });
    engine::Prefs::SetWriteObserver([this](const std::string& key, const std::string& value, bool deleted) {
        if (!tracePrefs_) return;
        Json fields{{"key", key}, {"value", SavedValue(key, value)}};
        if (deleted) fields["deleted"] = true;
        Add("pref", std::move(fields));
    });
    QZGameBase::Events::SetObserver([this](QZGameBase::EventName name, const engine::Boxed& payload) {
        // Dropped before any text or JSON is made, as this event comes every frame.
        if (name == QZGameBase::EventName::LATE_UPDATE && !traceFrames_) return;
        const char* text = QZGameBase::EventNameToString(name);
        TraceEvent(text ? text : std::to_string(static_cast<int>(name)), payload.ToJson());
    });
    engine::AdMediation::SetObserver([this](const std::string& op, engine::AdType type, const std::string& placement) {
        TraceAd(op, engine::AdTypeName(type), placement);
    });
    engine::AnalyticsClient::SetObserver([this](const std::string& name, const Json& params) { TraceAnalytics(name, params); });
    // Read by each stand-in when first used, so settings filled in after construction count.
    engine::LaunchSettings::SetSource([this] {
        // Filled from settings on each request, so a change made later reaches whoever asks next.
        engine::LaunchSettings launch;
        launch.remoteOverrides = settings.remoteOverrides;
        launch.ads = settings.ads;
        launch.appVersion = settings.appVersion;
        launch.clock = settings.clock;
        launch.memoryMb = settings.memoryMb;
        launch.settings = settings.gameSettings;
        return launch;
    });

    // After the sinks, so a save moved aside as unreadable shows in the trace.
    dataFolder_ = options.dataFolder;
    if (dataFolder_.empty()) {
        dataFolder_ = MakeTemporaryFolder();
        // Only a folder made here is marked for removal; one given by the caller stays on disk
        // with its saves.
        ownsDataFolder_ = !dataFolder_.empty();
    }
    if (dataFolder_.empty()) {
        engine::Log::Error("sim: could not make a temporary data folder; keeping saves in memory");
        engine::Prefs::OpenInMemory();
    } else {
        engine::SetPersistentDataPath(dataFolder_);
        engine::Prefs::Open(dataFolder_);
    }
}

Sim::~Sim() {
    // The world goes first: quitting components may still save, log or raise events. The scene
    // observer belongs to the world and goes with it.
    world_.reset();
    // From here on nothing may call back: the hooks captured this object, which is about to go.
    QZGameBase::Events::SetObserver(nullptr);
    engine::Prefs::SetWriteObserver(nullptr);
    engine::AdMediation::SetObserver(nullptr);
    engine::AnalyticsClient::SetObserver(nullptr);
    engine::LaunchSettings::SetSource(nullptr);
    engine::Log::RemoveSink(logSink_);
    engine::Prefs::Close();
    engine::SetPersistentDataPath({});
    if (traceOut_) traceOut_->flush();
    if (ownsDataFolder_) {
        std::error_code ec;
        fs::remove_all(dataFolder_, ec);
    }
}

Json Sim::SavedValue(const std::string& key, const std::string& valueText) {
    // A key that holds another type reads as the default, so two defaults tell the type apart.
    if (engine::Prefs::GetInt(key, 0) == engine::Prefs::GetInt(key, 1)) return engine::Prefs::GetInt(key);
    // For a saved float 2.5 both reads give 2.5; for a string they give 0 and 1, which differ, and
    // the text is returned below.
    if (engine::Prefs::GetFloat(key, 0.0f) == engine::Prefs::GetFloat(key, 1.0f)) {
        // The written text is preferred; the stored float is the fallback when that text does not
        // parse.
        if (auto number = ParseNumber(valueText)) return number->AsFloat();
        return engine::Prefs::GetFloat(key);
    }
    return valueText;
}

bool Sim::SetPref(const std::string& assignment, std::string* error) {
    auto eq = assignment.find('=');
    // The first "=" splits, so "A=b=c" saves "b=c" under A and "A=" saves an empty string; "=x"
    // has no key and fails.
    if (eq == std::string::npos || eq == 0) {
        if (error) *error = "expected KEY=VALUE, found \"" + assignment + "\"";
        return false;
    }
    SetPref(assignment.substr(0, eq), assignment.substr(eq + 1));
    return true;
}

void Sim::SetPref(const std::string& key, const std::string& valueText) {
    // Seeded values are the save the run starts from, not something the game wrote.
    tracePrefs_ = false;
    // Quoted, it is text even when it reads as a number (a saved version "1.1").
    if (valueText.size() >= 2 && valueText.front() == '"' && valueText.back() == '"') {
        engine::Prefs::SetString(key, valueText.substr(1, valueText.size() - 2));
    } else if (auto number = ParseNumber(valueText)) {
        if (number->IsInt()) engine::Prefs::SetInt(key, number->AsInt());
        else engine::Prefs::SetFloat(key, number->AsFloat());
    } else {
        engine::Prefs::SetString(key, valueText);
    }
    // Back on for the game's own writes, which the write observer would otherwise drop.
    tracePrefs_ = true;
}

void Sim::LoadScene(const std::string& nameOrPath) { engine::SceneManager::LoadScene(nameOrPath); }
void Sim::LoadScene(int buildIndex) { engine::SceneManager::LoadScene(buildIndex); }

bool Sim::LoadSceneNow(const std::string& nameOrPath, std::string* error) {
    return engine::SceneManager::LoadNow(nameOrPath, false, error);
}

void Sim::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Marked before the frame runs, so it indexes that frame's first line and keeps doing so
        // until the next Step.
        frameTraceStart_ = trace_.size();
        world_->Step(kFrame);
    }
}

Sim::RunOutcome Sim::RunUntil(const std::function<bool()>& done, std::optional<double> gameTimeout, StepLimits limits) {
    const double startTime = engine::Time::timeExact;
    const double startReal = engine::Time::unscaledTimeExact;
    int frames = 0;
    for (;;) {
        // Asked before the timeout and before stepping: a condition that already holds runs no
        // frame, and one that comes true just as time is up counts as done.
        if (done()) return {};
        if (gameTimeout && engine::Time::timeExact - startTime >= *gameTimeout - kEpsilon)
            return {RunOutcome::Kind::TimedOut, ""};
        const double real = engine::Time::unscaledTimeExact - startReal;
        // Both limits work while the game clock stands still. With the defaults, 600 s at 60
        // frames a second is 36000 frames, so time runs out first.
        if (real >= limits.unscaledSeconds - kEpsilon || frames >= limits.frames) {
            char why[200];
            std::snprintf(why, sizeof why,
                          "gave up after %g s of unscaled time and %d frames; the game clock moved %g s (time scale %g)",
                          Seconds(real), frames, Seconds(engine::Time::timeExact - startTime),
                          static_cast<double>(engine::Time::timeScale));
            return {RunOutcome::Kind::GaveUp, why};
        }
        Step();
        ++frames;
    }
}

bool Sim::StepSeconds(double seconds, StepLimits limits) {
    // The end is in game time, so at time scale 0.5 two seconds take 240 frames.
    const double end = engine::Time::timeExact + seconds;
    return RunUntil([end] { return engine::Time::timeExact >= end - kEpsilon; }, std::nullopt, limits).done();
}

void Sim::Add(const std::string& kind, Json fields) {
    // These keys come first in the output because Json keeps insertion order; a field with one of
    // these names would replace its value.
    Json line{{"t", Seconds(engine::Time::timeExact)},
              {"rt", Seconds(engine::Time::unscaledTimeExact)},
              {"frame", engine::Time::frameCount},
              {"kind", kind}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. Written
    // out before the move below empties line.
    if (traceOut_) *traceOut_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    trace_.push_back(std::move(line));
}

void Sim::TraceEvent(const std::string& name, const std::string& payloadJson) {
    // Parsed without exceptions: a payload that is not JSON comes back discarded and is kept as
    // plain text.
    Json payload = Json::parse(payloadJson, nullptr, false);
    if (payload.is_discarded()) payload = payloadJson;
    Add("event", Json{{"name", name}, {"payload", std::move(payload)}});
}

void Sim::TraceAnalytics(const std::string& name, const Json& params) {
    Add("analytics", Json{{"name", name}, {"params", params}});
}

void Sim::TraceAd(const std::string& op, const std::string& type, const std::string& placement) {
    Add("ad", Json{{"op", op}, {"type", type}, {"placement", placement}});
}

void Sim::TraceStep(const std::string& step) { Add("step", Json{{"step", step}}); }

std::vector<Json> Sim::TraceOfKind(const std::string& kind) const {
    std::vector<Json> out;
    for (const Json& line : trace_)
        if (line["kind"] == kind) out.push_back(line);
    return out;
}

std::vector<Json> Sim::Events(const std::string& name) const {
    std::vector<Json> out;
    // Kind is tested first: only some lines carry a name, and reading a missing key from a const
    // Json is undefined.
    for (const Json& line : trace_)
        if (line["kind"] == "event" && line["name"] == name) out.push_back(line);
    return out;
}

bool Sim::SawEvent(const std::string& name) const { return FirstEventFrame(name).has_value(); }

// The earliest matching line decides. Empty when the event was never traced, as with LATE_UPDATE
// while frame tracing is off.
std::optional<int> Sim::FirstEventFrame(const std::string& name) const {
    for (const Json& line : trace_)
        if (line["kind"] == "event" && line["name"] == name) return line["frame"].get<int>();
    return std::nullopt;
}

std::optional<double> Sim::FirstEventTime(const std::string& name) const {
    for (const Json& line : trace_)
        if (line["kind"] == "event" && line["name"] == name) return line["t"].get<double>();
    return std::nullopt;
}

std::vector<Json> Sim::LogLines(const std::string& part) const {
    std::vector<Json> out;
    for (const Json& line : trace_)
        if (line["kind"] == "log" && line["text"].get<std::string>().find(part) != std::string::npos)
            out.push_back(line);
    return out;
}

}  // namespace sim
