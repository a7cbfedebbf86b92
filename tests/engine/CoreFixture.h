#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace coretest {

// Two vectors equal within a tolerance, naming both when they are not.
inline testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// What the probes did, in order: "label.Moment" or whatever a test writes.
inline std::vector<std::string> trace;
inline void Trace(std::string entry) { trace.push_back(std::move(entry)); }

// The entries whose moment is one of `moments` ("a.Update" has the moment "Update").
inline std::vector<std::string> Only(std::initializer_list<std::string_view> moments) {
    std::vector<std::string> out;
    for (const std::string& e : trace) {
        auto dot = e.rfind('.');
        std::string_view moment = dot == std::string::npos ? std::string_view(e) : std::string_view(e).substr(dot + 1);
        if (std::find(moments.begin(), moments.end(), moment) != moments.end()) out.push_back(e);
    }
    return out;
}

inline int CountOf(const std::string& entry) { return static_cast<int>(std::count(trace.begin(), trace.end(), entry)); }

// Every log line written while it lives.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture()
        : id_(engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) { lines.push_back({level, text}); })) {}
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines at `level` that contain every one of `fragments`.
    int Count(engine::LogLevel level, std::initializer_list<std::string_view> fragments) const {
        int n = 0;
        for (const Line& l : lines) {
            if (l.level != level) continue;
            bool all = true;
            for (std::string_view p : fragments) all = all && l.text.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    int Errors() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.level == engine::LogLevel::Error; }));
    }
    std::string All() const {
        std::string s;
        for (const Line& l : lines) s += std::string(engine::LogLevelName(l.level)) + ": " + l.text + "\n";
        return s;
    }

    std::vector<Line> lines;

private:
    int id_;
};

// A component that writes every moment to the trace and runs an optional hook there.
class TraceProbe : public engine::Component {
public:
    using Hook = std::function<void(TraceProbe&)>;
    std::string label;  // the object's name when empty
    Hook onAwake, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy;
    int updates = 0;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    std::string Label() const { return label.empty() ? gameObject().name : label; }

private:
    void Note(const char* moment, const Hook& hook) {
        Trace(Label() + "." + moment);
        if (hook) hook(*this);
    }
};

// The same probe with an execution order declared in its reflection block.
class EarlyTraceProbe : public TraceProbe {};
class LateTraceProbe : public TraceProbe {};

REFLECT(TraceProbe)
REFLECT(EarlyTraceProbe, BASE(TraceProbe), ORDER(-10))
REFLECT(LateTraceProbe, BASE(TraceProbe), ORDER(10))

// A new World (a new process) per test, with the log captured and the trace cleared.
class CoreTest : public testing::Test {
protected:
    CoreTest() { trace.clear(); }
    ~CoreTest() override {
        world_.reset();
        trace.clear();
    }

    engine::World& world() { return *world_; }
    // Ends this World and starts a fresh one (one row of a table of cases).
    engine::World& Restart() {
        world_.reset();
        world_.emplace();
        trace.clear();
        return *world_;
    }

    template <class T = TraceProbe>
    T* Make(const std::string& name, engine::Object* parent = nullptr) {
        engine::Object* o = engine::Object::Create(name, parent ? &parent->transform() : nullptr);
        return o->AddComponent<T>();
    }
    // Steps `frames` frames, writing "frame N" to the trace before each.
    void StepTraced(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Trace("frame " + std::to_string(engine::Time::frameCount + 1));
            world_->Step(dt);
        }
    }

    LogCapture log;

private:
    std::optional<engine::World> world_{std::in_place};
};

}  // namespace coretest
