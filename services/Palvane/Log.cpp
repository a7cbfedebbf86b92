/*
 * Keeps one FilteredLogger::Logger and sends the static Log calls to it. The logger is built by
 * the first call that needs it and dropped by the registered process reset, after which the next
 * call builds a new one. Added configurations and the category switch live in that logger, so they
 * have to be set again after a reset. The Send overloads pass on the call site and leave the
 * categories empty for the logger to work out.
 */
#include "services/Palvane/Log.h"

#include "engine/core/ProcessStatics.h"

namespace Palvane {

namespace {

struct LogState {
    std::unique_ptr<FilteredLogger::Logger> logger;
    bool constructing = false;
};

// A function-local static is built at first use, so logging from another file's static initializer
// works whatever the initialization order.
LogState& State() {
    static LogState state;
    return state;
}

// Each process (World) starts with a fresh logger and only the console output.
const bool registeredReset = engine::ProcessStatics::Register([] { State().logger.reset(); });

}  // namespace

// The reference holds until the next reset destroys the logger, so fetch it anew instead of
// storing it.
FilteredLogger::Logger& Log::Logger() {
    LogState& s = State();
    if (!s.logger) {
        s.constructing = true;
        s.logger = std::make_unique<FilteredLogger::Logger>();
        s.constructing = false;
    }
    return *s.logger;
}

// Asks without building a logger: the result is also false before the first use and after a reset.
bool Log::IsCreated() { return State().logger && !State().constructing; }

bool Log::CanDisplayLog(uint32_t priority, Severity severity, Where w) {
    FilteredLogger::Categories categories;
    return Logger().CanDisplayLog(priority, severity, categories, w);
}

bool Log::CanDisplayLog(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& outputConfig, uint32_t priority,
                        Severity severity, Where w) {
    FilteredLogger::Categories categories;
    return Logger().CanDisplayLog(outputConfig.get(), priority, severity, categories, w);
}

void Log::AddConfig(std::shared_ptr<FilteredLogger::ILoggerOutputConfig> config) { Logger().AddConfig(std::move(config)); }
void Log::RemoveConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config) { Logger().RemoveConfig(config); }

bool Log::AutogenerateCategories() { return Logger().AutogenerateCategories; }
void Log::SetAutogenerateCategories(bool on) { Logger().AutogenerateCategories = on; }

void Log::Send(const std::string& message, uint32_t priority, Severity severity, const engine::Entity* context,
               bool hasContext, const Where& w) {
    Logger().Log(message, priority, severity, context, hasContext, std::nullopt, w);
}

void Log::Send(const MessageBuilder& builder, uint32_t priority, Severity severity, const engine::Entity* context,
               bool hasContext, const Where& w) {
    Logger().Log(builder, priority, severity, context, hasContext, std::nullopt, w);
}

void Log::Send(const FilteredLogger::MessageArgs& args, uint32_t priority, Severity severity,
               const engine::Entity* context, bool hasContext, const Where& w) {
    Logger().LogFormat(args, priority, severity, context, hasContext, std::nullopt, w);
}

}  // namespace Palvane
