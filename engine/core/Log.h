#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

// The engine log: plain lines with a level. Sinks (the trace, a test) read every line;
// echo to standard error can be switched off.
namespace Log {
using Sink = std::function<void(LogLevel, const std::string&)>;

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

// Writes the line only the first time `key` is seen in this process.
void Once(LogLevel level, const std::string& key, std::string_view text);

int AddSink(Sink sink);
void RemoveSink(int id);
void SetEcho(bool echo);
bool Echo();
}  // namespace Log

}  // namespace engine
