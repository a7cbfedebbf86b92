/*
 * Checks how the logger decides which messages reach an output: the output's severity mask comes
 * first, then the most specific matching category rule with its minimum priority. Messages are
 * observed in two places, a recording output that configurations select by type name and a console
 * sink installed by the fixture. The recorder's list is static and shared by all tests, so it is
 * cleared before each test and wherever a test starts counting afresh. Further tests cover
 * categories derived from the caller, loading and removing configurations, duplicate rules, and
 * formatting.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Core/ReflectionUtility.h"
#include "services/Palvane/Log.h"

namespace {

using Palvane::Log;
using Palvane::FilteredLogger::CategoryConfig;
using Palvane::FilteredLogger::LoggerOutputConfig;
using Palvane::FilteredLogger::Severity;

struct Received {
    std::string message;
    uint32_t priority;
    Severity severity;
};

// An output that keeps what reaches it.
class RecordingOutput : public Palvane::FilteredLogger::ILoggerOutput {
public:
    // Static because the tests never hold an instance: a configuration names the output by its
    // type string, and the results still have to be readable from outside.
    static inline std::vector<Received> received;
    void Log(const std::string& m, uint32_t p, Severity s, const engine::Entity*) override { received.push_back({m, p, s}); }
    void Log(const std::string& m, uint32_t p, Severity s) override { received.push_back({m, p, s}); }
};
// Registration happens as a side effect of initializing this constant, ahead of the tests. The
// name must stay equal to the outputProviderType set in Recorder, or the configuration would not
// find this output.
const bool recorderRegistered =
    Palvane::ReflectionUtility::RegisterType<RecordingOutput, Palvane::FilteredLogger::ILoggerOutput>("RecordingOutput");

// Builds a configuration that routes to the recorder. By default it also switches the console off,
// so a test that wants to read console text while it is loaded must pass false.
std::shared_ptr<LoggerOutputConfig> Recorder(Severity typeFilter, std::vector<CategoryConfig> rules, bool disableConsole = true) {
    auto c = std::make_shared<LoggerOutputConfig>();
    c->outputProviderType = "RecordingOutput";
    c->typeFilter = typeFilter;
    c->categories = std::move(rules);
    c->disableBuiltInOutput = disableConsole;
    return c;
}

class LogFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        RecordingOutput::received.clear();
        // Stores each line as "level: text", the form the console expectations use. The sink
        // captures the fixture, so it must be removed before the fixture goes away.
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& l) {
            console.push_back(std::string(engine::LogLevelName(level)) + ": " + l);
        });
    }
    void TearDown() override {
        // The sink goes first, so nothing logged while the world is torn down reaches the console
        // list.
        engine::Log::RemoveSink(sink);
        world.reset();
    }
    std::unique_ptr<engine::World> world;
    int sink = 0;
    std::vector<std::string> console;
};

}  // namespace

// Classes in the framework's namespaces, so their messages carry those categories.
namespace Palvane::Config {
// Shares its name and shape with the probe in Palvane::Utility, so the enclosing namespace is the
// difference the category rules see.
struct LogProbe {
    static void Run() { Palvane::Log::Info("from config"); }
};
}  // namespace Palvane::Config
namespace Palvane::Utility {
struct LogProbe {
    static void Run() { Palvane::Log::Info("from utility"); }
};
}  // namespace Palvane::Utility

namespace {

TEST_F(LogFilterTest, AMessageReachesAnOutputOnlyWhenItsMaskAndMostSpecificRuleAccept) {
    using Cats = std::vector<std::string>;
    const Cats fromConfig{"Palvane", "Palvane.Config", "Palvane.Config.Loader", "Palvane.Config.Loader.Load"};
    const Cats fromUtility{"Palvane", "Palvane.Utility", "Palvane.Utility.Tool", "Palvane.Utility.Tool.Run"};
    // The Config rule is narrower than its parent: Info under Palvane.Config is rejected although
    // the Palvane rule would accept it, because the two are not combined.
    const std::vector<CategoryConfig> nested{{"Palvane", Severity::Info | Severity::Error, 0, false},
                                             {"Palvane.Config", Severity::Error, 0, false}};
    struct Case {
        const char* name;
        Severity typeFilter;
        std::vector<CategoryConfig> rules;
        // No value and an empty set are separate inputs, and the table expects the same for both:
        // the rules are passed over and the mask alone decides.
        std::optional<Cats> categories;
        Severity severity;
        uint32_t priority;
        bool accepted;
    };
    // Rows differ from a neighbour in as little as possible. With a minimum priority of 5, for
    // example, priority 4 is rejected and 5 accepted, so the bound is inclusive. In the duplicate
    // row the first rule accepts just Error, so Info fails even though the second rule would take
    // it.
    const Case cases[] = {
        {"mask lets the severity through", Severity::All, {}, std::nullopt, Severity::Warning, 0, true},
        {"mask stops the severity", Severity::Info | Severity::Error, {}, std::nullopt, Severity::Warning, 0, false},
        {"mask stops before any rule", Severity::Info, nested, fromUtility, Severity::Error, 0, false},
        {"rules, but a message without categories", Severity::All, nested, std::nullopt, Severity::Warning, 0, true},
        {"rules, but an empty category set", Severity::All, nested, Cats{}, Severity::Warning, 0, true},
        {"the specific rule judges, even when listed after", Severity::All, nested, fromConfig, Severity::Info, 0, false},
        {"the specific rule accepts its severity", Severity::All, nested, fromConfig, Severity::Error, 0, true},
        {"the general rule judges elsewhere", Severity::All, nested, fromUtility, Severity::Info, 0, true},
        {"the general rule rejects its missing severity", Severity::All, nested, fromUtility, Severity::Warning, 0, false},
        {"no rule matches", Severity::All, nested, Cats{"Game", "Game.Level"}, Severity::Warning, 0, true},
        {"below the minimum priority", Severity::All, {{"Palvane", Severity::All, 5, false}}, fromUtility, Severity::Info, 4, false},
        {"at the minimum priority", Severity::All, {{"Palvane", Severity::All, 5, false}}, fromUtility, Severity::Info, 5, true},
        {"a duplicate rule keeps the first", Severity::All,
         {{"Palvane", Severity::Error, 0, false}, {"Palvane", Severity::All, 0, false}}, fromUtility, Severity::Info, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps configurations added by earlier rows from receiving this
        // row's message as well, which would upset the count of one.
        world = std::make_unique<engine::World>();
        RecordingOutput::received.clear();
        auto config = Recorder(c.typeFilter, c.rules);
        Log::AddConfig(config);
        // Categories are passed in directly, so the row tests the rules without depending on how
        // categories are derived from a caller.
        Log::Logger().Log("message", c.priority, c.severity, nullptr, false, c.categories, engine::SourceLocation::current());
        EXPECT_EQ(RecordingOutput::received.size(), c.accepted ? 1u : 0u);
        Palvane::FilteredLogger::Categories categories = c.categories;
        // Asks the predicate with the same inputs as the delivery above; the two must agree, since
        // callers may use it to decide whether to log at all.
        EXPECT_EQ(Log::Logger().CanDisplayLog(config.get(), c.priority, c.severity, categories, engine::SourceLocation::current()),
                  c.accepted);
    }
}

TEST_F(LogFilterTest, CategoriesComeFromTheCallersNamespaceWhenAutogenerated) {
    // Severity::None on Palvane.Config rejects every message judged by that rule, so once
    // categories exist only the utility probe's message can arrive.
    Log::AddConfig(Recorder(Severity::All, {{"Palvane", Severity::All, 0, false}, {"Palvane.Config", Severity::None, 0, false}}));

    // Off (the default), messages carry no categories and every rule is passed over.
    Palvane::Config::LogProbe::Run();
    Palvane::Utility::LogProbe::Run();
    ASSERT_EQ(RecordingOutput::received.size(), 2u);

    RecordingOutput::received.clear();
    Log::SetAutogenerateCategories(true);
    Palvane::Config::LogProbe::Run();
    Palvane::Utility::LogProbe::Run();
    ASSERT_EQ(RecordingOutput::received.size(), 1u);
    EXPECT_EQ(RecordingOutput::received[0].message, "from utility");

    // Every dotted prefix becomes a category, from the shortest to the full name, which lets a
    // rule on a parent apply to everything below it.
    EXPECT_EQ(Palvane::FilteredLogger::CategoriesOf("A.B.C.M"), (std::vector<std::string>{"A", "A.B", "A.B.C", "A.B.C.M"}));
}

TEST_F(LogFilterTest, TheConsoleTakesEverythingUntilAConfigurationDisablesIt) {
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    EXPECT_EQ(console, (std::vector<std::string>{"info: one", "warning: two", "error: three"}));

    auto quiet = Recorder(Severity::All, {});
    Log::AddConfig(quiet);
    // Adding the same configuration object again does not register it twice; it logs a warning
    // instead, and the number of output configurations stays at one.
    Log::AddConfig(quiet);
    // The warning goes where messages go at that moment: the recorder, the console being off.
    ASSERT_EQ(RecordingOutput::received.size(), 1u);
    EXPECT_EQ(RecordingOutput::received[0].message, "You are trying to load already loaded config.");
    EXPECT_EQ(RecordingOutput::received[0].severity, Severity::Warning);
    EXPECT_EQ(Log::Logger().OutputConfigurations().size(), 1u);
    console.clear();
    Log::Error("hidden");
    EXPECT_TRUE(console.empty());
    // Two entries: the warning about the repeated load and "hidden".
    EXPECT_EQ(RecordingOutput::received.size(), 2u);

    // Removing the configuration that disabled the console brings the console back, and the
    // recorder gets nothing more, so its count stays at two.
    Log::RemoveConfig(quiet);
    Log::Error("back");
    EXPECT_EQ(console, (std::vector<std::string>{"error: back"}));
    EXPECT_EQ(RecordingOutput::received.size(), 2u);
}

TEST_F(LogFilterTest, DuplicateRulesAreReportedOnce) {
    // The console is left on here because the duplicate warning is read from it.
    Log::AddConfig(Recorder(Severity::All,
                            {{"Palvane", Severity::All, 0, false}, {"Palvane.Config", Severity::All, 0, false},
                             {"Palvane", Severity::Error, 0, false}, {"Palvane.Config", Severity::Error, 0, false}},
                            false));
    ASSERT_EQ(console.size(), 1u);
    // Both duplicated names share a single warning, with Palvane.Config ahead of Palvane although
    // the rules list them the other way round.
    EXPECT_EQ(console[0],
              "warning: Output config 'LoggerOutputConfig' contains duplicate categories:\nPalvane.Config\nPalvane\n"
              "First found category will be used and duplicates will be removed. Remove duplicates from config to get rid "
              "of this warning.");
}

TEST_F(LogFilterTest, FormatsAndBuildersRunOnlyForAnAcceptingOutput) {
    Log::InfoFormat("Created: {0}", "EngineRemoteConfigClient");
    // The leading 3u is not a format argument: {0} takes 1.5 and {1} takes true, printed as
    // "True". {2} has no argument and stays as written, while doubled braces collapse to single
    // ones.
    Log::WarningFormat(3u, "{1} before {0}, {2} stays, {{0}} is literal", 1.5, true);
    // Without arguments the text is not treated as a format, so "{0}" survives.
    Log::ErrorFormat("bare {0} format");
    EXPECT_EQ(console, (std::vector<std::string>{"info: Created: EngineRemoteConfigClient",
                                                 "warning: True before 1.5, {2} stays, {0} is literal",
                                                 "error: bare {0} format"}));

    // From here the console is off and the recorder takes errors only, so an Info message has no
    // destination and its builder must not run. The Error call then runs its builder exactly once.
    Log::AddConfig(Recorder(Severity::Error, {}));
    int built = 0;
    Log::Info([&] {
        ++built;
        return std::string("costly");
    });
    EXPECT_EQ(built, 0);
    Log::Error([&] {
        ++built;
        return std::string("costly");
    });
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(Log::CanDisplayLog(Severity::Info));
    EXPECT_TRUE(Log::CanDisplayLog(Severity::Error));
}

}  // namespace
