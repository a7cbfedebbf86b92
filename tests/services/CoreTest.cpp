/*
 * Drives the framework's start-up through its outcomes: success, a failing or throwing service, a
 * remote configuration handler that answers late or breaks, and bad settings files. Test services
 * and handlers are registered under names that the settings JSON can refer to, and the fixture
 * records raised events and log lines in order. A new world resets the framework and drops its
 * event handlers, so tests that loop over cases write the settings, replace the world, subscribe
 * again and then initialize. The recurring check is that one start-up raises one final event and
 * answers each callback once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "services/Core/Core.h"
#include "services/Core/ReflectionUtility.h"
#include "services/Core/ServicesFacadeConfigNode.h"

namespace {

namespace fs = std::filesystem;

// Interface under which the stub is registered and looked up; it is separate from CoreService, so
// the lookup works by interface and not by concrete type.
class IStubService {
public:
    virtual ~IStubService() = default;
    virtual int Answer() const = 0;
};

// A service whose start-up result the test chooses.
class StubService : public Palvane::CoreService, public IStubService {
public:
    enum class Outcome { Succeed, Fail, Throw };
    Outcome outcome = Outcome::Succeed;
    // Returned by the virtual below; decides whether a failed start of this service also fails the
    // whole framework.
    bool failsCore = false;
    int initializeCalls = 0;

    bool Initialize() override {
        // Counted before the outcome is applied, so a throwing start is counted as well.
        ++initializeCalls;
        if (outcome == Outcome::Throw) throw std::runtime_error("stub broke");
        return outcome == Outcome::Succeed;
    }
    bool FailCoreInitializationOnServiceInitializationFail() const override { return failsCore; }
    int Answer() const override { return 42; }
};

// A remote-configuration handler the test answers by hand.
class StubHandler : public Palvane::IRemoteConfigHandler {
public:
    // The framework builds the handler itself from a type name, so the tests reach the instance
    // through this pointer.
    static inline StubHandler* last = nullptr;
    // Static because it must be set before the instance exists. It carries over between tests, so
    // SetUp clears it.
    static inline bool throwOnInitialize = false;
    std::function<void()> callback;
    // Starts as true, so finding it false proves both that Initialize ran and that the framework
    // was not yet initialized at that moment.
    bool sawCoreInitialized = true;

    StubHandler() { last = this; }
    ~StubHandler() override {
        // Clears the pointer only if it is still its own; a newer handler may have taken it over
        // before this one is destroyed.
        if (last == this) last = nullptr;
    }
    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> done) override {
        sawCoreInitialized = Core::IsInitialized();
        // Throws before done is stored, so in this case there is no callback left that could
        // answer later.
        if (throwOnInitialize) throw std::runtime_error("no client implementation");
        // Kept and not called: start-up stays open until a test calls it.
        callback = std::move(done);
    }
    void Deinitialize(std::function<void()> cb) override {
        if (cb) cb();
    }
};
// Runs during static initialization, so the name is known before any test reads a settings file
// that mentions it.
const bool stubHandlerRegistered =
    Palvane::ReflectionUtility::RegisterType<StubHandler, Palvane::IRemoteConfigHandler>("StubHandler");

// A handler whose building throws, and a service whose factory throws while a test says so.
class ThrowingHandler : public StubHandler {
public:
    // The base constructor has already set last when this throws; unwinding runs the base
    // destructor, which clears it again.
    ThrowingHandler() { throw std::runtime_error("cannot build the handler"); }
};
const bool throwingHandlerRegistered =
    Palvane::ReflectionUtility::RegisterType<ThrowingHandler, Palvane::IRemoteConfigHandler>("ThrowingHandler");

class IFactoryMade {
public:
    virtual ~IFactoryMade() = default;
};
class FactoryMade : public IFactoryMade {};
// Read each time the factory runs, because the factory is registered once for the whole process
// while just one case wants it to fail.
bool factoryThrows = false;
const bool factoryRegistered = Core::AddServiceFactory<IFactoryMade>([]() -> std::shared_ptr<IFactoryMade> {
    if (factoryThrows) throw std::runtime_error("factory broke");
    return std::make_shared<FactoryMade>();
});

// A content root of its own, so settings nodes are what each test writes.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("mia-core-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same process id would otherwise act as settings in
        // this one.
        fs::remove_all(root);
        fs::create_directories(root / "data" / "config");
        fs::create_directories(root / "data" / "localization");
        // An empty but valid table, so localization adds no missing-file error to the log that the
        // tests count.
        std::ofstream(root / "data" / "localization" / "en.json") << "{}";
        engine::SceneManager::SetContentRoot(root);
        StubHandler::throwOnInitialize = false;
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& l) {
            log.push_back(std::string(engine::LogLevelName(level)) + ": " + l);
        });
        // Built last, when the content root, its files and the sink are in place. The event
        // handlers are added after it, because a new world starts without any.
        world = std::make_unique<engine::World>();
        for (auto* e : {&Core::WillInitialize, &Core::InitializationSucceeded, &Core::InitializationFailed}) {
            const char* name = e == &Core::WillInitialize ? "will" : e == &Core::InitializationSucceeded ? "succeeded" : "failed";
            // name is captured by value, as the loop variable is gone by the time the event is
            // raised.
            e->Add([this, name] { events.push_back(name); });
        }
    }
    void TearDown() override {
        // The world goes before the sink and the folder, so what it logs while ending still has a
        // live receiver.
        world.reset();
        engine::Log::RemoveSink(sink);
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        fs::remove_all(root);
    }
    // Replaces the whole file. The loops below write it before building the world whose start-up
    // is to read it.
    void WriteFacade(const std::string& json) { std::ofstream(root / "data" / "config" / "servicesFacade.json") << json; }
    int Count(const std::string& fragment) const {
        int n = 0;
        for (auto& l : log)
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }

    fs::path root;
    int sink = 0;
    std::vector<std::string> log;
    std::vector<std::string> events;
    std::unique_ptr<engine::World> world;
};

TEST_F(CoreTest, InitializationRaisesItsEventsOnceAndAnswersEveryRequestOnce) {
    std::vector<std::string> answers;
    // A request made while initializing (from a WillInitialize handler) must not start again.
    Core::WillInitialize.Add([&] {
        EXPECT_TRUE(Core::IsInitializing());
        Core::Initialize([&](bool ok) { answers.push_back(std::string("during ") + (ok ? "ok" : "failed")); });
    });
    Core::Initialize([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "ok" : "failed")); });
    // Start-up is already complete here, so this request is answered at once and raises no further
    // events.
    Core::Initialize([&](bool ok) { answers.push_back(std::string("after ") + (ok ? "ok" : "failed")); });

    EXPECT_EQ(events, (std::vector<std::string>{"will", "succeeded"}));
    // The order is that of the requests: the outer call, the nested one, then the late one.
    EXPECT_EQ(answers, (std::vector<std::string>{"first ok", "during ok", "after ok"}));
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_FALSE(Core::IsInitializing());

    // A new process starts uninitialized with no handlers left over.
    world = std::make_unique<engine::World>();
    EXPECT_FALSE(Core::IsInitialized());
    // The fixture and this test both added handlers in the old world; a count of 0 shows that they
    // went with it.
    EXPECT_EQ(Core::InitializationSucceeded.Count(), 0);
}

TEST_F(CoreTest, GetServiceAnswersByInterfaceAndLogsAMissingOneOnce) {
    auto stub = std::make_shared<StubService>();
    Core::RegisterService<IStubService>(stub);
    ASSERT_EQ(Core::GetService<IStubService>(), stub);
    EXPECT_EQ(Core::GetService<IStubService>()->Answer(), 42);

    // Asked twice on purpose: each call gives null, but the log line appears once.
    EXPECT_EQ(Core::GetService<Palvane::IRemoteConfigHandler>(), nullptr);
    EXPECT_EQ(Core::GetService<Palvane::IRemoteConfigHandler>(), nullptr);
    EXPECT_EQ(Count("no service is registered for Palvane::IRemoteConfigHandler"), 1);

    // Registered before start-up: initialized once by it; registered after: at once.
    Core::Initialize();
    EXPECT_EQ(stub->initializeCalls, 1);
    auto late = std::make_shared<StubService>();
    // Start-up is over, so registration itself initializes the service. It also replaces the
    // earlier stub under the same interface.
    Core::RegisterService<IStubService>(late);
    EXPECT_EQ(late->initializeCalls, 1);
    EXPECT_EQ(Core::GetService<IStubService>(), late);
}

TEST_F(CoreTest, AServiceFailureFailsInitializationOnlyWhenItsFlagSaysSoAndItIsNotIgnored) {
    struct Case {
        const char* name;
        StubService::Outcome outcome;
        bool failsCore;
        bool ignored;
        const char* expectedEvent;
    };
    // The flag and the ignore list work against each other: with the flag on, a false return or a
    // throw fails start-up, unless the type is listed as ignored, and then the result is
    // "succeeded" again.
    const Case cases[] = {
        {"fails, flag off", StubService::Outcome::Fail, false, false, "succeeded"},
        {"fails, flag on", StubService::Outcome::Fail, true, false, "failed"},
        {"throws, flag on", StubService::Outcome::Throw, true, false, "failed"},
        {"fails, flag on, ignored", StubService::Outcome::Fail, true, true, "succeeded"},
        {"succeeds, flag on", StubService::Outcome::Succeed, true, false, "succeeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ignore list names the service by its type name, "StubService", not by the interface
        // it is registered under.
        WriteFacade(c.ignored ? R"({"ignoredInitializationFailureTypes": ["StubService"]})" : "{}");
        world = std::make_unique<engine::World>();
        events.clear();
        // Adds no WillInitialize handler, so events holds just the final outcome. The fixture's
        // handlers are gone with the world replaced above.
        Core::InitializationSucceeded.Add([this] { events.push_back("succeeded"); });
        Core::InitializationFailed.Add([this] { events.push_back("failed"); });
        auto stub = std::make_shared<StubService>();
        stub->outcome = c.outcome;
        stub->failsCore = c.failsCore;
        Core::RegisterService<IStubService>(stub);
        int answers = 0;
        bool answer = false;
        Core::Initialize([&](bool ok) {
            ++answers;
            answer = ok;
        });
        EXPECT_EQ(events, (std::vector<std::string>{c.expectedEvent}));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, std::string(c.expectedEvent) == "succeeded");
        // A failed start-up leaves the framework uninitialized, in step with the answer given to
        // the callback.
        EXPECT_EQ(Core::IsInitialized(), answer);
    }
}

TEST_F(CoreTest, WaitingForTheRemoteHandlerCompletesOnceWhenItAnswers) {
    WriteFacade(R"({"waitForRemoteConfig": true, "remoteConfigHandlerTypeName": "StubHandler"})");
    int answers = 0;
    Core::Initialize([&](bool) { ++answers; });
    ASSERT_NE(StubHandler::last, nullptr);
    EXPECT_EQ(Core::RemoteConfigHandler(), StubHandler::last);
    // The handler is started while start-up is still running, so it cannot rely on an initialized
    // framework.
    EXPECT_FALSE(StubHandler::last->sawCoreInitialized);
    EXPECT_TRUE(Core::IsInitializing());
    // Initialize has returned, but neither final event may be raised before the handler answers.
    EXPECT_EQ(events, (std::vector<std::string>{"will"}));

    // A copy, so the second call does not depend on the handler or its member still being there
    // after the first.
    auto answer = StubHandler::last->callback;
    answer();
    answer();  // a second answer from the handler changes nothing
    EXPECT_EQ(events, (std::vector<std::string>{"will", "succeeded"}));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Core::IsInitialized());
}

TEST_F(CoreTest, TheRemoteHandlerNeverLeavesInitializationHanging) {
    struct Case {
        const char* name;
        const char* facade;
        bool handlerThrows;
        std::vector<std::string> expectedEvents;
        const char* expectedLog;
    };
    // A handler that throws while waited for fails start-up, whereas an unknown type name does
    // not: with no handler to wait for, start-up completes and the name is logged.
    const Case cases[] = {
        {"not waiting: complete at once", R"({"remoteConfigHandlerTypeName": "StubHandler"})", false,
         {"will", "succeeded"}, nullptr},
        {"handler throws while waited for", R"({"waitForRemoteConfig": true, "remoteConfigHandlerTypeName": "StubHandler"})",
         true, {"will", "failed"}, "the remote configuration handler failed: no client implementation"},
        {"unknown handler type", R"({"waitForRemoteConfig": true, "remoteConfigHandlerTypeName": "NoSuchHandler"})", false,
         {"will", "succeeded"}, "no remote configuration handler type named 'NoSuchHandler'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFacade(c.facade);
        world = std::make_unique<engine::World>();
        events.clear();
        log.clear();
        for (auto* e : {&Core::WillInitialize, &Core::InitializationSucceeded, &Core::InitializationFailed}) {
            const char* name = e == &Core::WillInitialize ? "will" : e == &Core::InitializationSucceeded ? "succeeded" : "failed";
            e->Add([this, name] { events.push_back(name); });
        }
        // Set for every case, so the throwing row does not affect the one after it; it must
        // precede Initialize, which builds and starts the handler.
        StubHandler::throwOnInitialize = c.handlerThrows;
        int answers = 0;
        Core::Initialize([&](bool) { ++answers; });
        EXPECT_EQ(events, c.expectedEvents);
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(Core::IsInitializing());
        // A null expectation skips the log check for the case that has no message to look for.
        if (c.expectedLog) {
            EXPECT_EQ(Count(c.expectedLog), 1);
        }
    }
}

// Whatever throws while the framework comes up, the initialization ends, logged, and every
// waiting callback runs once; a settings node of the wrong kind is a failed cast.
TEST_F(CoreTest, AThrowDuringInitializationStillEndsIt) {
    struct Case {
        const char* name;
        const char* facade;
        bool factoryBreaks;
        std::vector<std::string> expectedEvents;
        const char* expectedLog;
    };
    // A broken factory or handler constructor costs that one part and start-up still succeeds. A
    // settings node of the wrong shape fails it, because the framework's own settings cannot be
    // read.
    const Case cases[] = {
        {"a service factory throws", "{}", true, {"will", "succeeded"}, "a service factory threw; that service is left out: factory broke"},
        {"building the handler throws", R"({"waitForRemoteConfig": true, "remoteConfigHandlerTypeName": "ThrowingHandler"})", false,
         {"will", "succeeded"}, "cannot build the handler"},
        {"the facade node is not an object", "[1, 2]", false, {"will", "failed"}, "'servicesFacade' is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFacade(c.facade);
        world = std::make_unique<engine::World>();
        events.clear();
        log.clear();
        for (auto* e : {&Core::WillInitialize, &Core::InitializationSucceeded, &Core::InitializationFailed}) {
            const char* name = e == &Core::WillInitialize ? "will" : e == &Core::InitializationSucceeded ? "succeeded" : "failed";
            e->Add([this, name] { events.push_back(name); });
        }
        factoryThrows = c.factoryBreaks;
        int answers = 0;
        Core::Initialize([&](bool) { ++answers; });
        // Switched off right after start-up. The lookup below must still find no service, which
        // shows that a factory that threw is not simply tried again.
        factoryThrows = false;
        EXPECT_EQ(events, c.expectedEvents);
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(Core::IsInitializing());
        EXPECT_EQ(Count(c.expectedLog), 1);
        // Checked for successful start-ups only: the service is absent when its factory threw and
        // present when the handler was what broke.
        if (c.expectedEvents.back() == "succeeded") {
            EXPECT_EQ(Core::GetService<IFactoryMade>() != nullptr, !c.factoryBreaks);
        }
    }
    // The last case's "[1, 2]" file and its world are still in place, so reading the node directly
    // shows the exception behind that failure.
    EXPECT_THROW(Core::Config().GetDeserializedPropertyTree<Palvane::ServicesFacadeConfigNode>(), Palvane::Config::InvalidCast);
}

TEST_F(CoreTest, ApplicationLoadInitializesOnlyWhenTheFacadeSaysSo) {
    WriteFacade(R"({"initializeCoreAutomatically": false})");
    Core::ApplicationLoaded();
    EXPECT_FALSE(Core::IsInitialized());
    WriteFacade(R"({"initializeCoreAutomatically": true})");
    // A new world is needed for the changed file to count as a fresh application load.
    world = std::make_unique<engine::World>();
    Core::ApplicationLoaded();
    EXPECT_TRUE(Core::IsInitialized());
}

TEST_F(CoreTest, SettingsNodesComeFromDataFilesAndBadOnesAreSkippedWithAReason) {
    WriteFacade(R"({"waitForRemoteConfig": "yes", "remoteConfigHandlerTypeName": "StubHandler",
                    "ignoredInitializationFailureTypes": ["A", "B"]})");
    std::ofstream(root / "data" / "config" / "broken.json") << "{ not json";
    // Bad fields are judged one by one: the wrong type of waitForRemoteConfig costs that field
    // alone, and the name and list beside it are still read.
    auto node = Core::Config().GetDeserializedPropertyTree<Palvane::ServicesFacadeConfigNode>();
    EXPECT_FALSE(node.waitForRemoteConfig);  // wrong type: default kept
    EXPECT_TRUE(node.initializeCoreAutomatically);
    EXPECT_EQ(node.remoteConfigHandlerTypeName, "StubHandler");
    EXPECT_EQ(node.ignoredInitializationFailureTypes, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Count("the field 'waitForRemoteConfig' has the wrong type"), 1);
    EXPECT_EQ(Count("broken.json"), 1);
    // A node is found by its file name without the extension. The unparsable file yields no node,
    // and its neighbour in the same folder is unaffected.
    EXPECT_EQ(Core::Config().FindNode("broken"), nullptr);
    EXPECT_NE(Core::Config().FindNode("servicesFacade"), nullptr);
}

TEST(ReflectionUtilityTest, FindsImplementationsAndCreatesThemByName) {
    auto handlers = Palvane::ReflectionUtility::GetInheritingTypes<Palvane::IRemoteConfigHandler>();
    bool found = false;
    // Searches the list instead of comparing it whole, since other handler types may be registered
    // for the same interface.
    for (const auto* t : handlers) found = found || t->name == "StubHandler";
    EXPECT_TRUE(found);
    EXPECT_NE(Palvane::ReflectionUtility::CreateInstance<Palvane::IRemoteConfigHandler>("StubHandler"), nullptr);
    EXPECT_EQ(Palvane::ReflectionUtility::CreateInstance<Palvane::IRemoteConfigHandler>("NoSuchType"), nullptr);
    // A null name is accepted and gives null, just like an unknown one.
    EXPECT_EQ(Palvane::ReflectionUtility::CreateInstance<Palvane::IRemoteConfigHandler>(nullptr), nullptr);
    // Registered, but not as that interface.
    EXPECT_EQ(Palvane::ReflectionUtility::CreateInstance<IStubService>("StubHandler"), nullptr);
}

}  // namespace
