/*
 * Sends each log line to standard error and to the registered sinks, with all state in one object
 * for the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <set>

#include "engine/core/ProcessStatics.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    std::set<std::string> once;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}
// The registered reset forgets only the keys seen by Once; sinks and echo stay as they are.
const bool onceReset = ProcessStatics::Register([] { State().once.clear(); });
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::string line(text);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    // A sink may remove itself while it runs; iterate over a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Once(LogLevel level, const std::string& key, std::string_view text) {
    if (State().once.insert(key).second) Write(level, text);
}

int AddSink(Sink sink) {
    auto& s = State();
    // Ids count up from 1 and aren't handed out again after a removal, so a stale id can't remove
    // a newer sink.
    s.sinks[s.nextId] = std::move(sink);
    return s.nextId++;
}

// An unknown id is ignored. A sink removed by another during a Write can still get that line.
void RemoveSink(int id) { State().sinks.erase(id); }
void SetEcho(bool echo) { State().echo = echo; }
bool Echo() { return State().echo; }

}  // namespace Log
}  // namespace engine
