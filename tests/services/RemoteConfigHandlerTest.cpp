/*
 * Tests how a FirebaseRemoteConfigHandler turns the answers of a remote client into a completion
 * callback, a log line and, if the table holds a diff, a patched Core configuration. Most tests
 * inject a HandRemoteClient and raise its events by hand; the last two run Core::Initialize over
 * the platform's source. The fixture gives each test its own folder, opens Prefs there and
 * collects the log as text. The wait flag and the diff key go into the configuration tree before a
 * handler is initialized, because they decide whether completion is held until the client answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/RemoteConfigSource.h"
#include "engine/store/Prefs.h"
#include "services/Core/Core.h"
#include "services/RemoteConfig/FirebaseRemoteConfigHandler.h"
#include "services/RemoteConfig/FirebaseRemoteConfigWrapper.h"
#include "services/RemoteConfig/IFirebaseRemoteConfigService.h"

namespace {

namespace fs = std::filesystem;
using Palvane::RemoteConfigTable;

// A remote client the test answers by hand.
class HandRemoteClient : public Palvane::IFirebaseRemoteConfig {
public:
    // AlreadyUp sets the flag without raising an event, so the fetch expected in that case can
    // only come from a handler that asks the client for its state.
    enum class OnInitialize { Nothing, RaiseInitialized, RaiseFailed, Throw, AlreadyUp };
    OnInitialize onInitialize = OnInitialize::Nothing;
    bool initialized = false;
    int fetches = 0;
    RemoteConfigTable table;

    Palvane::CoreEvent& FirebaseRemoteConfigInitializedSuccessful() override { return initializedEvent; }
    Palvane::ServiceEvent<const RemoteConfigTable&>& RemoteConfigLoadingSucceeded() override { return loaded; }
    Palvane::CoreEvent& RemoteConfigLoadingFailed() override { return failed; }
    Palvane::CoreEvent& FirebaseRemoteConfigInitializationFailed() override { return initializationFailed; }
    bool IsRemoteConfigInitialized() const override { return initialized; }
    // Stays false even after the test raises loaded, so a finished load can be learned only from
    // the event.
    bool IsRemoteConfigLoaded() const override { return false; }
    bool IsInitialized() const override { return initialized; }
    const RemoteConfigTable& RemoteConfig() const override { return table; }
    // Only counts. The answer comes when the test raises loaded or failed, which lets it look at
    // the state between request and answer.
    void FetchRemoteConfig() override { ++fetches; }
    void Initialize() override {
        switch (onInitialize) {
            case OnInitialize::Nothing: break;
            case OnInitialize::RaiseInitialized:
                // The flag is set before the event, so a listener that asks the client during the
                // event already finds it initialized.
                initialized = true;
                initializedEvent.Raise("test");
                break;
            case OnInitialize::RaiseFailed: initializationFailed.Raise("test"); break;
            case OnInitialize::Throw: throw std::runtime_error("client broke");
            case OnInitialize::AlreadyUp: initialized = true; break;
        }
    }
    void Deinitialize() override {}

    Palvane::CoreEvent initializedEvent, failed, initializationFailed;
    Palvane::ServiceEvent<const RemoteConfigTable&> loaded;
};

class RemoteHandler : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart, and removing the folder first
        // drops saves left under the same name.
        folder = fs::temp_directory_path() / ("mia-handler-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The diff tests look for lastPatch.json in this folder, so the persistent path must point
        // there before a handler saves anything.
        engine::SetPersistentDataPath(folder);
        ASSERT_TRUE(engine::Prefs::Open(folder));
        // The sink captures this, so TearDown has to remove it before the fixture dies. Lines take
        // the form "info: text", which the tests search for.
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
            log += std::string(engine::LogLevelName(level)) + ": " + text + "\n";
        });
    }
    void TearDown() override {
        // The sink goes first, and the store is closed before the folder that was opened for it is
        // deleted.
        engine::Log::RemoveSink(sink);
        engine::Prefs::Close();
        engine::SetPersistentDataPath({});
        fs::remove_all(folder);
    }
    // The tests set this before they build a handler, so they do not show whether it is read in
    // the constructor or in Initialize.
    void SetWait(bool wait) { Core::Config().Tree()["servicesFacade"]["waitForRemoteConfig"] = wait; }
    void SetDiffKey(const std::string& key) { Core::Config().Tree()["core_firebaseRemoteConfig"]["coreDiffKey"] = key; }
    // A substring search over the whole log: an expected line may be just a beginning, and the
    // level is checked only if the searched text includes it.
    bool Logged(const std::string& line) const { return log.find(line) != std::string::npos; }

    engine::World world;
    fs::path folder;
    int sink = 0;
    std::string log;
    std::shared_ptr<HandRemoteClient> client = std::make_shared<HandRemoteClient>();
    int callbacks = 0;
};

// Whatever way the client answers while the framework waits, the callback runs exactly once.
TEST_F(RemoteHandler, WaitingCallbackRunsExactlyOnceWhateverTheClientDoes) {
    using Init = HandRemoteClient::OnInitialize;
    // The two counts are those expected right after the scripted answer, before the late answers
    // that follow.
    struct Case {
        const char* name;
        Init onInitialize;
        enum class Then { Succeed, Fail, NoAnswer } then;
        int fetches;
        int callbacks;
        const char* line;
    };
    // Rows with NoAnswer rely on Initialize alone. A client that fails or throws there must
    // complete without any fetch, while one that is still starting must leave the callback
    // pending.
    const Case cases[] = {
        {"fetch succeeds", Init::RaiseInitialized, Case::Then::Succeed, 1, 1, "info: Fetching remote config."},
        {"fetch fails", Init::RaiseInitialized, Case::Then::Fail, 1, 1, "error: Downloading Firebase Remote Config failed."},
        {"client cannot initialize", Init::RaiseFailed, Case::Then::NoAnswer, 0, 1, "error: Downloading Firebase Remote Config failed."},
        {"client throws", Init::Throw, Case::Then::NoAnswer, 0, 1, "error: Downloading Firebase Remote Config failed."},
        {"client already up", Init::AlreadyUp, Case::Then::Succeed, 1, 1, "info: Waiting for config."},
        {"client still starting", Init::Nothing, Case::Then::NoAnswer, 0, 0, "info: Waiting for config."},
    };
    SetWait(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, "Waiting for config." from one row could satisfy the check of a later row.
        log.clear();
        auto remote = std::make_shared<HandRemoteClient>();
        remote->onInitialize = c.onInitialize;
        int calls = 0;
        {
            // The handler lives only in this block while the client outlives it, so the listener
            // counts can be read after its destruction.
            Palvane::FirebaseRemoteConfigHandler handler(nullptr, remote);
            handler.Initialize([&] { ++calls; });
            // The empty table holds no diff, yet it counts as a successful load and must complete.
            if (c.then == Case::Then::Succeed) remote->loaded.Raise("test", RemoteConfigTable{});
            if (c.then == Case::Then::Fail) remote->failed.Raise("test");
            EXPECT_EQ(remote->fetches, c.fetches);
            EXPECT_EQ(calls, c.callbacks);
            EXPECT_TRUE(Logged(c.line)) << log;
            // Late or repeated answers call nobody again; a client still starting ends with its failure.
            remote->initializationFailed.Raise("test");
            remote->loaded.Raise("test", RemoteConfigTable{});
            remote->failed.Raise("test");
            // "fetch succeeds" was at 1 and stays there through three more answers. "client still
            // starting" goes from 0 to 1 with the initialization failure and ignores the load that
            // follows.
            EXPECT_EQ(calls, 1);
        }
        // A handler gone leaves no handler behind on the client.
        EXPECT_EQ(remote->loaded.Count() + remote->failed.Count() + remote->initializedEvent.Count() +
                      remote->initializationFailed.Count(),
                  0);
    }
}

// A load that brings only OTHER is no failure: the missing diff costs a warning and startup goes
// on. The test sets no key itself, so CORE_CONFIG_DIFF is the one already in force.
TEST_F(RemoteHandler, TableWithoutTheDiffKeyWarnsAndCompletes) {
    SetWait(true);
    client->onInitialize = HandRemoteClient::OnInitialize::RaiseInitialized;
    Palvane::FirebaseRemoteConfigHandler handler(nullptr, client);
    handler.Initialize([&] { ++callbacks; });
    client->loaded.Raise("test", RemoteConfigTable{{"OTHER", "1"}});
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Logged("warning: Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: CORE_CONFIG_DIFF"));
}

TEST_F(RemoteHandler, DiffUnderTheKeyPatchesTheFrameworkConfiguration) {
    SetWait(true);
    // Another key than CORE_CONFIG_DIFF shows that the lookup follows the configuration.
    SetDiffKey("MY_DIFF");
    client->onInitialize = HandRemoteClient::OnInitialize::RaiseInitialized;
    Palvane::FirebaseRemoteConfigHandler handler(nullptr, client);
    handler.Initialize([&] { ++callbacks; });
    client->loaded.Raise("test", RemoteConfigTable{{"MY_DIFF", R"({"CrossPromo": {"afterClickAction": 2}})"}});
    EXPECT_EQ(callbacks, 1);
    // Read back from Core::Config() itself, so the nested diff was merged into the live tree; the
    // file checked below shows that it was saved too.
    EXPECT_EQ(Core::Config().Tree()["CrossPromo"]["afterClickAction"], 2);
    EXPECT_TRUE(Logged("info: Core Config patched with remote diff from Firebase Remote Config."));
    EXPECT_TRUE(fs::exists(folder / "lastPatch.json"));
}

// A patch the reader refuses (a number too large for a double) is a logged refusal, never an escape.
TEST_F(RemoteHandler, RefusedDiffIsLoggedAndCompletesOnce) {
    SetWait(true);
    client->onInitialize = HandRemoteClient::OnInitialize::RaiseInitialized;
    Palvane::FirebaseRemoteConfigHandler handler(nullptr, client);
    handler.Initialize([&] { ++callbacks; });
    // 1e400 is well-formed JSON but beyond the largest double, about 1.8e308, so the refusal comes
    // from the range and not from the syntax. The load itself succeeds, since the diff is still
    // plain text in the table.
    client->loaded.Raise("test", RemoteConfigTable{{"CORE_CONFIG_DIFF", R"({"a": 1e400})"}});
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Logged("error: Cannot read the configuration patch")) << log;
    EXPECT_FALSE(Logged("Core Config patched")) << log;
    EXPECT_FALSE(fs::exists(folder / "lastPatch.json"));
}

// With an empty key there is no diff to look up. A waiting handler throws from Initialize without
// calling back; one that does not wait warns and calls back before Initialize returns.
TEST_F(RemoteHandler, EmptyKeyThrowsWhileWaitingAndOtherwiseCompletesAtOnce) {
    SetDiffKey("");
    SetWait(true);
    {
        Palvane::FirebaseRemoteConfigHandler handler(nullptr, client);
        EXPECT_THROW(handler.Initialize([&] { ++callbacks; }), std::runtime_error);
        EXPECT_EQ(callbacks, 0);
    }
    SetWait(false);
    Palvane::FirebaseRemoteConfigHandler handler(nullptr, client);
    handler.Initialize([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    // Both handlers share this client, so the zero covers the attempt that threw as well.
    EXPECT_EQ(client->fetches, 0);
    EXPECT_TRUE(Logged("warning: Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff."));
}

// Without waiting, the fetch hangs on Core::InitializationSucceeded and not on Initialize. The
// callbacks are counted after the load, so the test proves one completion in total but not the
// step at which it came.
TEST_F(RemoteHandler, NotWaitingFetchesOnceTheFrameworkHasInitialized) {
    SetWait(false);
    Palvane::FirebaseRemoteConfigHandler handler(nullptr, client);
    handler.Initialize([&] { ++callbacks; });
    EXPECT_EQ(client->fetches, 0);
    Core::InitializationSucceeded.Raise("test");
    // The repeated event must not start a second fetch.
    Core::InitializationSucceeded.Raise("test");
    EXPECT_EQ(client->fetches, 1);
    client->loaded.Raise("test", RemoteConfigTable{});
    EXPECT_EQ(callbacks, 1);
    // Detaches the load listeners while the handler is still alive. Its destructor runs later and
    // has to cope with listeners that are already gone.
    handler.Deinitialize(nullptr);
    EXPECT_EQ(client->loaded.Count() + client->failed.Count(), 0);
}

// The whole framework over the platform's remote source: a failed fetch still completes it once.
TEST_F(RemoteHandler, FrameworkInitializationCompletesOnceWhenTheFetchFails) {
    // Here the framework creates the handler from this type name, so the test never holds it.
    Core::Config().Tree()["servicesFacade"]["remoteConfigHandlerTypeName"] = "FirebaseRemoteConfigHandler";
    SetWait(true);
    engine::RemoteConfigSource::SetFetchFails(true);
    int succeeded = 0, failed = 0;
    Core::Initialize([&](bool ok) { ++(ok ? succeeded : failed); });
    // Stops at the first outcome or after 120 steps, so a framework that never completes fails the
    // expectations and does not hang the test.
    for (int i = 0; i < 120 && succeeded + failed == 0; ++i) world.Step();
    // Further frames give a second, late completion the chance to show in the counters.
    world.StepFrames(30);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(Logged("error: Downloading Firebase Remote Config failed.")) << log;
    EXPECT_FALSE(Core::GetService<Palvane::IFirebaseRemoteConfigService>()->IsRemoteConfigLoaded());
}

TEST_F(RemoteHandler, ServiceForwardsTheFetchedTableOfThePlatformSource) {
    Core::Config().Tree()["servicesFacade"]["remoteConfigHandlerTypeName"] = "FirebaseRemoteConfigHandler";
    SetWait(true);
    engine::RemoteConfigSource::SetOverride("REVIEW_MODE", "1.0");
    bool done = false;
    Core::Initialize([&](bool) { done = true; });
    auto service = Core::GetService<Palvane::IFirebaseRemoteConfigService>();
    ASSERT_TRUE(service);
    int loads = 0;
    // No world step has run yet, so the listener is in place before the stepping that brings the
    // load. It counts only tables that hold the key.
    service->RemoteConfigLoadingSucceeded().Add([&](const RemoteConfigTable& t) { loads += t.count("REVIEW_MODE") ? 1 : 0; });
    // The callback sets done on success and failure alike; the checks on the service tell the two
    // apart.
    for (int i = 0; i < 120 && !done; ++i) world.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(service->IsRemoteConfigLoaded());
    EXPECT_EQ(service->RemoteConfig().at("REVIEW_MODE"), "1.0");
    EXPECT_TRUE(Logged("info: Created: EngineRemoteConfigClient"));
}

}  // namespace
