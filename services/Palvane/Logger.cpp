/*
 * Decides for each message which outputs get it and hands it over. AddConfig turns a configuration
 * into an entry with its output object and its category rules, those with the most parts first,
 * and Log walks the entries. Accepts tests the severity and then the first rule that matches one
 * of the message's categories, which can be generated from the calling function's name. The text
 * is made only after an entry accepts. The built-in entry is also kept in builtIn_, so it can
 * leave the list while another configuration disables it and come back later.
 */
#include "services/Palvane/Logger.h"

#include <algorithm>
#include <cxxabi.h>
#include <set>

#include "engine/core/Log.h"
#include "services/Core/ReflectionUtility.h"

namespace Palvane::FilteredLogger {

namespace {

// Registered by name because Process creates outputs from the string that OutputProviderType()
// returns.
const bool registeredEngineOutput = ReflectionUtility::RegisterType<EngineLogOutput, ILoggerOutput>("EngineLogOutput");

size_t PartCount(const std::string& category) {
    return static_cast<size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

std::string ClassNameOf(const ILoggerOutputConfig& config) {
    int status = 0;
    const char* mangled = typeid(config).name();
    // __cxa_demangle allocates with malloc, so its result is released with free; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

Severity CategoryConfig::EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError) {
    Severity s = Severity::None;
    if (logInfo) s = s | Severity::Info;
    if (logWarning) s = s | Severity::Warning;
    if (logError) s = s | Severity::Error;
    return s;
}

void EngineLogOutput::Log(const std::string& message, uint32_t priority, Severity severity, const engine::Entity*) {
    // The engine log has no slot for the context object; the line itself is what readers match.
    Log(message, priority, severity);
}

void EngineLogOutput::Log(const std::string& message, uint32_t, Severity severity) {
    // Expects a single severity: a combined value such as 5 matches no case and writes nothing.
    switch (static_cast<uint32_t>(severity)) {
        case 4: engine::Log::Error(message); break;
        case 2: engine::Log::Warning(message); break;
        case 1: engine::Log::Info(message); break;
        default: break;
    }
}

// Replaces {n} by argument n: "{0} of {1}" with "3" and "10" gives "3 of 10". A placeholder that
// is not a number or has no argument stays in the text, so "{2}" with two arguments comes out as
// "{2}".
std::string MessageArgs::Format() const {
    // Without arguments the text is left alone, so its braces, even doubled ones, are logged as
    // written.
    if (args.empty()) return format;
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close != std::string::npos) {
                std::string inner = format.substr(i + 1, close - i - 1);
                // Whatever follows a comma or colon is dropped, not applied: "{0:F2}" and "{0,5}"
                // both insert argument 0 unchanged.
                std::string digits = inner.substr(0, inner.find_first_of(",:"));
                bool numeric = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; });
                // At most 8 digits, so stoul can't go out of range and throw.
                if (numeric && digits.size() < 9) {
                    size_t index = std::stoul(digits);
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

// Turns a function signature into a dotted name: "void Palvane::Shop::Open(int)" gives
// "Palvane.Shop.Open". The first pass finds the word before the parameter list; the second drops
// template arguments and pointer or reference signs and changes "::" to ".".
std::string CallSiteName(const engine::SourceLocation& where) {
    std::string_view f = where.function_name();
    // The name is the last top-level word before the first top-level parameter list.
    int angle = 0;
    size_t start = 0, end = f.size();
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '<') ++angle;
        else if (c == '>' && angle > 0) --angle;
        else if (angle == 0 && c == ' ') start = i + 1;
        else if (angle == 0 && c == '(') {
            end = i;
            break;
        }
    }
    std::string_view qualified = f.substr(start, end - start);
    std::string out;
    angle = 0;
    // "Box<int>::Get" becomes "Box.Get": everything between the angle brackets is skipped,
    // including any "::" there.
    for (size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') ++angle;
        else if (c == '>') angle = std::max(0, angle - 1);
        else if (angle > 0) continue;
        else if (c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (c != '*' && c != '&') out += c;
    }
    return out;
}

// "A.B.C" gives "A", "A.B" and "A.B.C", so a rule for a namespace also covers the classes and
// functions in it. An empty name gives no categories.
std::vector<std::string> CategoriesOf(const std::string& dottedName) {
    std::vector<std::string> out;
    if (dottedName.empty()) return out;
    for (size_t dot = dottedName.find('.'); dot != std::string::npos; dot = dottedName.find('.', dot + 1))
        out.push_back(dottedName.substr(0, dot));
    out.push_back(dottedName);
    return out;
}

Logger::Logger() {
    auto built = Process(std::make_shared<DefaultOutputConfig>());
    // Process has returned an entry here: the config is not null, and the list is still empty, so
    // it can't be a duplicate.
    builtIn_ = *built;
    outputConfigurations_.push_back(builtIn_);
}

std::optional<Logger::OutputConfiguration> Logger::Process(const std::shared_ptr<ILoggerOutputConfig>& config) {
    if (!config) return std::nullopt;
    for (const auto& e : outputConfigurations_)
        if (e.config == config) {
            Log("You are trying to load already loaded config.", 0, Severity::Warning, nullptr, false, std::nullopt,
                engine::SourceLocation::current());
            return std::nullopt;
        }
    OutputConfiguration entry;
    entry.config = config;
    std::string provider = config->OutputProviderType();
    // An empty provider name leaves output null; Log then skips the entry, though its filters
    // still answer CanDisplayLog.
    if (!provider.empty()) entry.output = ReflectionUtility::CreateInstance<ILoggerOutput>(provider);

    std::vector<CategoryConfig> rules = config->Categories();
    // More parts first, so "A.B" is tried before "A". The stable sort keeps equal counts in the
    // config's order, which makes the first declared of two duplicates the one that stays.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const CategoryConfig& a, const CategoryConfig& b) { return PartCount(a.category) > PartCount(b.category); });
    std::set<std::string> seen, duplicates;
    std::vector<std::string> duplicateOrder;
    for (const auto& r : rules) {
        if (!seen.insert(r.category).second) {
            if (duplicates.insert(r.category).second) duplicateOrder.push_back(r.category);
            continue;
        }
        entry.sortedCategories.push_back(r);
    }
    if (!duplicateOrder.empty()) {
        std::string text = "Output config '" + ClassNameOf(*config) + "' contains duplicate categories:\n";
        for (const auto& d : duplicateOrder) text += d + "\n";
        text += "First found category will be used and duplicates will be removed. Remove duplicates from config to get rid of this warning.";
        Log(text, 0, Severity::Warning, nullptr, false, std::nullopt, engine::SourceLocation::current());
    }
    return entry;
}

void Logger::AddConfig(std::shared_ptr<ILoggerOutputConfig> config) {
    auto entry = Process(config);
    if (!entry) return;
    // Only the list loses the built-in entry; builtIn_ keeps a copy for RemoveConfig to put back.
    if (config->DisableBuiltInOutput())
        std::erase_if(outputConfigurations_, [&](const OutputConfiguration& e) { return e.config == builtIn_.config; });
    outputConfigurations_.push_back(std::move(*entry));
}

void Logger::RemoveConfig(const std::shared_ptr<ILoggerOutputConfig>& config) {
    if (!config || config == builtIn_.config) return;
    std::erase_if(outputConfigurations_, [&](const OutputConfiguration& e) { return e.config == config; });
    // The built-in output returns only when no remaining configuration disables it and it is not
    // already in the list.
    bool disabled = std::any_of(outputConfigurations_.begin(), outputConfigurations_.end(),
                                [](const OutputConfiguration& e) { return e.config->DisableBuiltInOutput(); });
    bool present = std::any_of(outputConfigurations_.begin(), outputConfigurations_.end(),
                               [&](const OutputConfiguration& e) { return e.config == builtIn_.config; });
    // Back where it was made: first, so the console keeps its place ahead of added outputs.
    if (!disabled && !present) outputConfigurations_.insert(outputConfigurations_.begin(), builtIn_);
}

// When several configurations disable the built-in output, the one added first is the default. The
// pointer is valid only until the list changes.
const Logger::OutputConfiguration* Logger::DefaultOutputConfiguration() const {
    for (const auto& e : outputConfigurations_)
        if (e.config->DisableBuiltInOutput()) return &e;
    return &builtIn_;
}

// categories is filled in when first needed and kept by the caller, so one message works them out
// once for all outputs.
bool Logger::Accepts(const OutputConfiguration* entry, uint32_t priority, Severity severity, Categories& categories,
                     const engine::SourceLocation& where) const {
    if (!entry) return true;
    if (!Any(entry->config->TypeFilter() & severity)) return false;
    if (entry->sortedCategories.empty()) return true;
    if (AutogenerateCategories && !categories) categories = CategoriesOf(CallSiteName(where));
    if (!categories || categories->empty()) return true;
    // The first match decides alone. With rules "A" (minimum 0) and "A.B" (minimum 5), a message
    // from A.B.C at priority 3 meets "A.B" first and is refused, though "A" would let it through.
    for (const auto& rule : entry->sortedCategories) {
        if (std::find(categories->begin(), categories->end(), rule.category) == categories->end()) continue;
        if (!Any(rule.logTypeFilter & severity)) return false;
        return rule.minimumPriority <= priority;
    }
    return true;
}

bool Logger::CanDisplayLog(uint32_t priority, Severity severity, Categories& categories, const engine::SourceLocation& where) {
    return Accepts(DefaultOutputConfiguration(), priority, severity, categories, where);
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig* outputConfig, uint32_t priority, Severity severity,
                           Categories& categories, const engine::SourceLocation& where) {
    const OutputConfiguration* entry = nullptr;
    for (const auto& e : outputConfigurations_)
        if (e.config.get() == outputConfig) entry = &e;
    return Accepts(entry, priority, severity, categories, where);
}

void Logger::Log(const std::function<std::string()>& text, uint32_t priority, Severity severity,
                 const engine::Entity* context, bool hasContext, Categories categories, const engine::SourceLocation& where) {
    // An output may add or remove configurations while logging; walk a copy.
    std::vector<OutputConfiguration> outputs = outputConfigurations_;
    for (const auto& e : outputs) {
        // The filters run before text(), so a refused message costs no formatting.
        if (!Accepts(&e, priority, severity, categories, where) || !e.output) continue;
        std::string message = text();
        if (hasContext && context) e.output->Log(message, priority, severity, context);
        else e.output->Log(message, priority, severity);
    }
}

void Logger::Log(const std::string& message, uint32_t priority, Severity severity, const engine::Entity* context,
                 bool hasContext, Categories categories, const engine::SourceLocation& where) {
    // Capturing by reference works because Log calls the lambda before it returns and keeps no
    // copy of it.
    Log([&] { return message; }, priority, severity, context, hasContext, std::move(categories), where);
}

void Logger::LogFormat(const MessageArgs& args, uint32_t priority, Severity severity, const engine::Entity* context,
                       bool hasContext, Categories categories, const engine::SourceLocation& where) {
    Log([&] { return args.Format(); }, priority, severity, context, hasContext, std::move(categories), where);
}

}  // namespace Palvane::FilteredLogger
