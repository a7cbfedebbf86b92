/*
 * Gives the framework its static logging calls, which differ in severity, priority, context and
 * kind of message. Each short overload fills in the missing values and ends in one of three
 * private Send functions: for finished text, for a builder that makes the text later, or for a
 * format with its arguments. Send passes everything to the shared Logger, where the filters of
 * each output decide. The call site is captured at the caller and can become the message's
 * categories, so a wrapper around these calls should take a Where of its own and pass it on.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/SourceLocation.h"
#include "services/Palvane/Logger.h"

namespace Palvane {

// A format string that remembers where it was written, for the message's categories.
struct LogFormatString {
    // A view, not a copy: the characters must outlive the logging call. SendFormat copies them
    // into MessageArgs before sending.
    std::string_view text;
    engine::SourceLocation where;
    // The format calls end in a parameter pack, which leaves no room for a trailing defaulted
    // Where as in Info. Instead, the implicit conversion from the caller's string evaluates
    // current() at the call. The constraint rejects numbers, so a leading number can only select a
    // priority overload.
    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    LogFormatString(const S& s, engine::SourceLocation w = engine::SourceLocation::current()) : text(s), where(w) {}
};

// The text form of a format argument.
template <class T>
std::string LogText(const T& value) {
    // The order of the branches matters: bool comes first because a stream would print 1 or 0, and
    // a type's ToString() is preferred to its operator<<. LogText(true) gives "True", LogText(42)
    // gives "42".
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// Tells a context object from other pointers: char is not derived from Entity, so a string literal
// can't be taken for the context. E must be a complete type at the call; a forward declaration is
// not enough.
template <class E>
concept LogContext = std::derived_from<E, engine::Entity>;

// The framework's logger. Every entry point without a priority logs at priority 0; a message
// builder runs only when some output accepts the message.
class Log {
public:
    using Severity = FilteredLogger::Severity;
    using MessageBuilder = std::function<std::string()>;
    using Where = engine::SourceLocation;

    Log() = delete;

    static FilteredLogger::Logger& Logger();
    // False only while the logger is being built.
    static bool IsCreated();

    // The default argument is evaluated where the call is written, so w names the calling function
    // and not this one.
    static void Info(const std::string& message, uint32_t priority, Where w = Where::current()) { Send(message, priority, Severity::Info, nullptr, false, w); }
    static void Info(const std::string& message, Where w = Where::current()) { Send(message, 0, Severity::Info, nullptr, false, w); }
    // hasContext is true even when the context pointer is null; Logger::Log checks both and then
    // uses the output's overload without a context.
    template <LogContext E>
    static void Info(const std::string& message, uint32_t priority, const E* context, Where w = Where::current()) { Send(message, priority, Severity::Info, context, true, w); }
    template <LogContext E>
    static void Info(const std::string& message, const E* context, Where w = Where::current()) { Send(message, 0, Severity::Info, context, true, w); }
    // A lambda selects this overload and a string literal the text one, since std::function
    // accepts only callables. The builder runs once for each output that accepts the message, so
    // it should have no side effects.
    static void Info(const MessageBuilder& builder, uint32_t priority, Where w = Where::current()) { Send(builder, priority, Severity::Info, nullptr, false, w); }
    static void Info(const MessageBuilder& builder, Where w = Where::current()) { Send(builder, 0, Severity::Info, nullptr, false, w); }
    template <LogContext E>
    static void Info(const MessageBuilder& builder, uint32_t priority, const E* context, Where w = Where::current()) { Send(builder, priority, Severity::Info, context, true, w); }
    template <LogContext E>
    static void Info(const MessageBuilder& builder, const E* context, Where w = Where::current()) { Send(builder, 0, Severity::Info, context, true, w); }

    // The Warning and Error groups repeat the Info overloads and differ only in severity, so a
    // change to one group belongs in all three.
    static void Warning(const std::string& message, uint32_t priority, Where w = Where::current()) { Send(message, priority, Severity::Warning, nullptr, false, w); }
    static void Warning(const std::string& message, Where w = Where::current()) { Send(message, 0, Severity::Warning, nullptr, false, w); }
    template <LogContext E>
    static void Warning(const std::string& message, uint32_t priority, const E* context, Where w = Where::current()) { Send(message, priority, Severity::Warning, context, true, w); }
    template <LogContext E>
    static void Warning(const std::string& message, const E* context, Where w = Where::current()) { Send(message, 0, Severity::Warning, context, true, w); }
    static void Warning(const MessageBuilder& builder, uint32_t priority, Where w = Where::current()) { Send(builder, priority, Severity::Warning, nullptr, false, w); }
    static void Warning(const MessageBuilder& builder, Where w = Where::current()) { Send(builder, 0, Severity::Warning, nullptr, false, w); }
    template <LogContext E>
    static void Warning(const MessageBuilder& builder, uint32_t priority, const E* context, Where w = Where::current()) { Send(builder, priority, Severity::Warning, context, true, w); }
    template <LogContext E>
    static void Warning(const MessageBuilder& builder, const E* context, Where w = Where::current()) { Send(builder, 0, Severity::Warning, context, true, w); }

    static void Error(const std::string& message, uint32_t priority, Where w = Where::current()) { Send(message, priority, Severity::Error, nullptr, false, w); }
    static void Error(const std::string& message, Where w = Where::current()) { Send(message, 0, Severity::Error, nullptr, false, w); }
    template <LogContext E>
    static void Error(const std::string& message, uint32_t priority, const E* context, Where w = Where::current()) { Send(message, priority, Severity::Error, context, true, w); }
    template <LogContext E>
    static void Error(const std::string& message, const E* context, Where w = Where::current()) { Send(message, 0, Severity::Error, context, true, w); }
    static void Error(const MessageBuilder& builder, uint32_t priority, Where w = Where::current()) { Send(builder, priority, Severity::Error, nullptr, false, w); }
    static void Error(const MessageBuilder& builder, Where w = Where::current()) { Send(builder, 0, Severity::Error, nullptr, false, w); }
    template <LogContext E>
    static void Error(const MessageBuilder& builder, uint32_t priority, const E* context, Where w = Where::current()) { Send(builder, priority, Severity::Error, context, true, w); }
    template <LogContext E>
    static void Error(const MessageBuilder& builder, const E* context, Where w = Where::current()) { Send(builder, 0, Severity::Error, context, true, w); }

    // Composite formatting: "{0}" is the first argument's text.
    template <class... A>
    static void InfoFormat(LogFormatString format, const A&... args) { SendFormat(0, Severity::Info, nullptr, false, format, args...); }
    // InfoFormat(3, "{0} left", n) logs at priority 3, while InfoFormat("{0} left", 3) takes the
    // form above and logs "3 left" at priority 0.
    template <class... A>
    static void InfoFormat(uint32_t priority, LogFormatString format, const A&... args) { SendFormat(priority, Severity::Info, nullptr, false, format, args...); }
    // The context goes before the format; placed after it, the pointer would be just another
    // format argument.
    template <LogContext E, class... A>
    static void InfoFormat(uint32_t priority, const E* context, LogFormatString format, const A&... args) { SendFormat(priority, Severity::Info, context, true, format, args...); }
    template <LogContext E, class... A>
    static void InfoFormat(const E* context, LogFormatString format, const A&... args) { SendFormat(0, Severity::Info, context, true, format, args...); }

    template <class... A>
    static void WarningFormat(LogFormatString format, const A&... args) { SendFormat(0, Severity::Warning, nullptr, false, format, args...); }
    template <class... A>
    static void WarningFormat(uint32_t priority, LogFormatString format, const A&... args) { SendFormat(priority, Severity::Warning, nullptr, false, format, args...); }
    template <LogContext E, class... A>
    static void WarningFormat(uint32_t priority, const E* context, LogFormatString format, const A&... args) { SendFormat(priority, Severity::Warning, context, true, format, args...); }
    template <LogContext E, class... A>
    static void WarningFormat(const E* context, LogFormatString format, const A&... args) { SendFormat(0, Severity::Warning, context, true, format, args...); }

    template <class... A>
    static void ErrorFormat(LogFormatString format, const A&... args) { SendFormat(0, Severity::Error, nullptr, false, format, args...); }
    template <class... A>
    static void ErrorFormat(uint32_t priority, LogFormatString format, const A&... args) { SendFormat(priority, Severity::Error, nullptr, false, format, args...); }
    template <LogContext E, class... A>
    static void ErrorFormat(uint32_t priority, const E* context, LogFormatString format, const A&... args) { SendFormat(priority, Severity::Error, context, true, format, args...); }
    template <LogContext E, class... A>
    static void ErrorFormat(const E* context, LogFormatString format, const A&... args) { SendFormat(0, Severity::Error, context, true, format, args...); }

    // Whether the default output (or the one of `outputConfig`) would show such a message.
    static bool CanDisplayLog(Severity severity, Where w = Where::current()) { return CanDisplayLog(0, severity, w); }
    // Asks the filters and logs nothing. The default output is the first configuration that
    // disables the built-in one, or else the built-in one itself.
    static bool CanDisplayLog(uint32_t priority, Severity severity, Where w = Where::current());
    static bool CanDisplayLog(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& outputConfig, Severity severity,
                              Where w = Where::current()) {
        return CanDisplayLog(outputConfig, 0, severity, w);
    }
    // A configuration that is not loaded has no filters to apply, so the answer for it is true.
    static bool CanDisplayLog(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& outputConfig, uint32_t priority,
                              Severity severity, Where w = Where::current());

    // The logger shares ownership of the config. Adding the same pointer twice logs a warning and
    // changes nothing; null is ignored.
    static void AddConfig(std::shared_ptr<FilteredLogger::ILoggerOutputConfig> config);
    // Matches by pointer, not by content, so keep the shared_ptr given to AddConfig. The built-in
    // config can't be removed this way.
    static void RemoveConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config);

    static bool AutogenerateCategories();
    // Applies to the current logger only; one built after a process reset starts with its own
    // default.
    static void SetAutogenerateCategories(bool on);

private:
    static void Send(const std::string& message, uint32_t priority, Severity severity, const engine::Entity* context,
                     bool hasContext, const Where& w);
    static void Send(const MessageBuilder& builder, uint32_t priority, Severity severity, const engine::Entity* context,
                     bool hasContext, const Where& w);
    static void Send(const FilteredLogger::MessageArgs& args, uint32_t priority, Severity severity,
                     const engine::Entity* context, bool hasContext, const Where& w);
    template <class... A>
    static void SendFormat(uint32_t priority, Severity severity, const engine::Entity* context, bool hasContext,
                           const LogFormatString& format, const A&... args) {
        // Each argument becomes text here, before any filter is asked; only putting the message
        // together waits for an output to accept. For costly arguments use the builder overloads.
        FilteredLogger::MessageArgs m{std::string(format.text), {LogText(args)...}};
        Send(m, priority, severity, context, hasContext, format.where);
    }
};

}  // namespace Palvane
