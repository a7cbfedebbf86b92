#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SourceLocation.h"

namespace Palvane::FilteredLogger {

// A message has exactly one of these bits; filters are masks of them.
enum class Severity : uint32_t { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };
constexpr Severity operator|(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr Severity operator&(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool Any(Severity s) { return s != Severity::None; }

// One filtering rule for messages of a dotted category ("Palvane.Config").
struct CategoryConfig {
    std::string category;
    Severity logTypeFilter = Severity::All;
    uint32_t minimumPriority = 0;
    bool readOnlyCategory = false;

    static Severity EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError);
};

// A destination of messages. `context` is an engine object the message is about.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    virtual void Log(const std::string& message, uint32_t priority, Severity severity, const engine::Entity* context) = 0;
    virtual void Log(const std::string& message, uint32_t priority, Severity severity) = 0;
};

// The configuration of one output.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    virtual std::vector<CategoryConfig> Categories() const = 0;
    virtual Severity TypeFilter() const = 0;
    // The registered name (ReflectionUtility) of the output type to make; empty: no output.
    virtual std::string OutputProviderType() const = 0;
    virtual bool DisableBuiltInOutput() const = 0;
};

// A configuration held as plain values.
class LoggerOutputConfig : public ILoggerOutputConfig {
public:
    std::vector<CategoryConfig> categories;
    Severity typeFilter = Severity::All;
    std::string outputProviderType;
    bool disableBuiltInOutput = false;

    std::vector<CategoryConfig> Categories() const override { return categories; }
    Severity TypeFilter() const override { return typeFilter; }
    std::string OutputProviderType() const override { return outputProviderType; }
    bool DisableBuiltInOutput() const override { return disableBuiltInOutput; }
};

// The built-in configuration: every message to the engine log.
class DefaultOutputConfig : public ILoggerOutputConfig {
public:
    std::vector<CategoryConfig> Categories() const override { return {}; }
    Severity TypeFilter() const override { return static_cast<Severity>(2147483647u); }
    std::string OutputProviderType() const override { return "EngineLogOutput"; }
    bool DisableBuiltInOutput() const override { return false; }
};

// Writes to the engine log at the message's level.
class EngineLogOutput : public ILoggerOutput {
public:
    void Log(const std::string& message, uint32_t priority, Severity severity, const engine::Entity* context) override;
    void Log(const std::string& message, uint32_t priority, Severity severity) override;
};

// A format and its arguments' texts; formatted only for an output that accepts the message.
struct MessageArgs {
    std::string format;
    std::vector<std::string> args;

    // Numbered placeholders ({0}, {1}, ...) replaced by the arguments; with no arguments the
    // format is returned unchanged. A placeholder without an argument stays as written.
    std::string Format() const;
};

// The categories of one message: every dotted prefix of the code location that logged it
// ("A", "A.B", "A.B.C", "A.B.C.M"), or ones the caller gives.
using Categories = std::optional<std::vector<std::string>>;

// "void A::B::C::M(int)" -> "A.B.C.M": the dotted name of a function as the compiler spells it.
std::string CallSiteName(const engine::SourceLocation& where);
std::vector<std::string> CategoriesOf(const std::string& dottedName);

class Logger {
public:
    struct OutputConfiguration {
        std::shared_ptr<ILoggerOutputConfig> config;
        std::shared_ptr<ILoggerOutput> output;
        std::vector<CategoryConfig> sortedCategories;  // most specific first, one rule per name
    };

    static constexpr uint32_t DefaultPriority = 0;

    Logger();

    void AddConfig(std::shared_ptr<ILoggerOutputConfig> config);
    void RemoveConfig(const std::shared_ptr<ILoggerOutputConfig>& config);

    bool AutogenerateCategories = false;

    // The first output whose config disables the built-in one, else the built-in one.
    const OutputConfiguration* DefaultOutputConfiguration() const;
    const std::vector<OutputConfiguration>& OutputConfigurations() const { return outputConfigurations_; }

    bool CanDisplayLog(uint32_t priority, Severity severity, Categories& categories, const engine::SourceLocation& where);
    bool CanDisplayLog(const ILoggerOutputConfig* outputConfig, uint32_t priority, Severity severity, Categories& categories,
                       const engine::SourceLocation& where);

    // `text` is called for each accepting output only. `categories` may come filled by the caller.
    void Log(const std::function<std::string()>& text, uint32_t priority, Severity severity,
             const engine::Entity* context, bool hasContext, Categories categories, const engine::SourceLocation& where);
    void Log(const std::string& message, uint32_t priority, Severity severity, const engine::Entity* context,
             bool hasContext, Categories categories, const engine::SourceLocation& where);
    void LogFormat(const MessageArgs& args, uint32_t priority, Severity severity, const engine::Entity* context,
                   bool hasContext, Categories categories, const engine::SourceLocation& where);

private:
    std::optional<OutputConfiguration> Process(const std::shared_ptr<ILoggerOutputConfig>& config);
    bool Accepts(const OutputConfiguration* entry, uint32_t priority, Severity severity, Categories& categories,
                 const engine::SourceLocation& where) const;

    OutputConfiguration builtIn_;
    std::vector<OutputConfiguration> outputConfigurations_;
};

}  // namespace Palvane::FilteredLogger
