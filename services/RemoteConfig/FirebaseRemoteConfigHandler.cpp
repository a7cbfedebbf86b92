/*
 * Runs one fetch-and-patch cycle per Initialize: wait for a start signal, listen for the loading
 * result, request the table, patch the configuration with the text under coreDiffKey, then run the
 * caller's callback. The waitForRemoteConfig setting picks the signal: the client's own
 * initialization when set, the framework's otherwise. Failures to start and failures to load share
 * one handler, and success and failure meet in Complete. The flags callbackPending and
 * fetchStarted turn away late or repeated signals.
 */
#include "services/RemoteConfig/FirebaseRemoteConfigHandler.h"

#include <stdexcept>

#include "services/Palvane/Log.h"
#include "services/Core/Core.h"
#include "services/Core/ReflectionUtility.h"
#include "services/Core/ServicesFacadeConfigNode.h"
#include "services/CrossPromo/FirebaseWrapper.h"
#include "services/RemoteConfig/ConfigTools.h"
#include "services/RemoteConfig/FirebaseRemoteConfigConfigNode.h"
#include "services/RemoteConfig/FirebaseRemoteConfigWrapper.h"

namespace Palvane {

namespace {

const bool registered = ReflectionUtility::RegisterType<FirebaseRemoteConfigHandler, IRemoteConfigHandler>("FirebaseRemoteConfigHandler");

constexpr const char* emptyKeyMessage =
    "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";
constexpr const char* fetchFailedMessage = "Downloading Firebase Remote Config failed.";

}  // namespace

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : FirebaseRemoteConfigHandler(FirebaseWrapper::Firebase(), FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()) {}

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler(std::shared_ptr<IFirebase> analytics, std::shared_ptr<IFirebaseRemoteConfig> client)
    : firebase(std::move(analytics)), firebaseRemoteConfig(std::move(client)) {}

// The subscribed lambdas capture `this`, and both Core's static events and the shared client can
// outlive the handler, so none may stay registered.
FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() {
    RemoveStartHandlers();
    RemoveLoadingHandlers();
}

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    // Armed before any path below can reach Complete, which does nothing while this flag is false.
    callbackPending = true;
    fetchStarted = false;

    const auto node = Core::Config().GetDeserializedPropertyTree<FirebaseRemoteConfigConfigNode>();
    const bool waitForRemoteConfig = Core::Config().GetDeserializedPropertyTree<ServicesFacadeConfigNode>().waitForRemoteConfig;
    coreDiffKey = node.coreDiffKey;

    if (coreDiffKey.empty()) {
        if (waitForRemoteConfig) {
            // Here the exception takes the callback's place. Clearing the flag first keeps a later
            // Complete from running the callback as well.
            callbackPending = false;
            throw std::runtime_error(emptyKeyMessage);
        }
        Palvane::Log::Warning(emptyKeyMessage);
        Complete();
        return;
    }

    if (waitForRemoteConfig) {
        Palvane::Log::Info("Waiting for config.");
        if (firebase) firebase->Initialize();
        // Subscribed before the client is initialized, because it may raise either event inside
        // that call.
        onClientInitialized = firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Add([this] { Fetch(); }, "Fetch");
        onClientInitializationFailed =
            firebaseRemoteConfig->FirebaseRemoteConfigInitializationFailed().Add([this] { OnLoadingFailed(); }, "OnLoadingFailed");
        try {
            firebaseRemoteConfig->Initialize();
        } catch (const std::exception& e) {
            Palvane::Log::Error(std::string("Remote config client did not initialize: ") + e.what());
            OnLoadingFailed();
            return;
        }
        // A client that was up already (or came up inside Initialize) raises nothing more.
        if (firebaseRemoteConfig->IsRemoteConfigInitialized()) Fetch();
        return;
    }

    if (Core::IsInitialized()) {
        Fetch();
        return;
    }
    onCoreInitialized = Core::InitializationSucceeded.Add([this] { Fetch(); }, "Fetch");
    // No fetch follows a failed framework initialization; the callback still runs.
    onCoreInitializationFailed = Core::InitializationFailed.Add([this] { OnLoadingFailed(); }, "OnLoadingFailed");
}

// Only unsubscribes: a request already sent is not cancelled, but its result no longer reaches
// this handler.
void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    RemoveStartHandlers();
    RemoveLoadingHandlers();
    if (callback) callback();
}

// Applied as permanent, so ConfigTools records the patch with its counter-patch and can undo it
// before the next one. True also covers a patch that the configuration already carries.
bool FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(const std::string& diff) {
    if (diff.empty()) return false;
    return ConfigTools::ApplyPatch(diff, true);
}

void FirebaseRemoteConfigHandler::Fetch() {
    RemoveStartHandlers();
    // Two calls can arrive in one cycle: a client that comes up inside its Initialize raises the
    // event, which fetches, and the check after that call then fetches again. The first flag stops
    // the second call; callbackPending stops a call that follows a failure which already completed
    // the cycle.
    if (fetchStarted || !callbackPending) return;
    fetchStarted = true;
    // Both handlers are in place before the request, so a result delivered inside
    // FetchRemoteConfig is not missed.
    onLoadingSucceeded = firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Add(
        [this](const RemoteConfigTable& table) { OnLoadingSucceeded(table); }, "OnLoadingSucceeded");
    onLoadingFailed = firebaseRemoteConfig->RemoteConfigLoadingFailed().Add([this] { OnLoadingFailed(); }, "OnLoadingFailed");
    Palvane::Log::Info("Fetching remote config.");
    try {
        firebaseRemoteConfig->FetchRemoteConfig();
    } catch (const std::exception& e) {
        Palvane::Log::Error(std::string("Remote config fetch did not start: ") + e.what());
        OnLoadingFailed();
    }
}

void FirebaseRemoteConfigHandler::OnLoadingSucceeded(const RemoteConfigTable& table) {
    // The client is shared and can be asked to fetch again by others; with the handlers gone, a
    // later table does not patch the configuration a second time.
    RemoveLoadingHandlers();
    auto it = table.find(coreDiffKey);
    if (it != table.end()) {
        // An empty value is "no patch this time": nothing is applied, nothing claimed.
        if (!it->second.empty()) {
            // Whatever a patch holds, it is refused with a line and the completion still runs once.
            try {
                if (ApplyPatchFromRemoteConfig(it->second))
                    Palvane::Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
            } catch (const std::exception& e) {
                Palvane::Log::Error(std::string("Remote config patch refused: ") + e.what());
            }
        }
    } else {
        Palvane::Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " + coreDiffKey);
    }
    Complete();
}

// Reached before a fetch (initialization failed) as well as during one, so both groups of handlers
// are removed. The configuration stays as it was, and the callback still runs.
void FirebaseRemoteConfigHandler::OnLoadingFailed() {
    RemoveStartHandlers();
    RemoveLoadingHandlers();
    Palvane::Log::Error(fetchFailedMessage);
    Complete();
}

void FirebaseRemoteConfigHandler::RemoveStartHandlers() {
    if (onCoreInitialized) Core::InitializationSucceeded.Remove(onCoreInitialized);
    if (onCoreInitializationFailed) Core::InitializationFailed.Remove(onCoreInitializationFailed);
    if (onClientInitialized) firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(onClientInitialized);
    if (onClientInitializationFailed)
        firebaseRemoteConfig->FirebaseRemoteConfigInitializationFailed().Remove(onClientInitializationFailed);
    // Emptied after removal, so a second pass, such as the destructor after Deinitialize, finds
    // nothing to remove.
    onCoreInitialized = onCoreInitializationFailed = onClientInitialized = onClientInitializationFailed = {};
}

void FirebaseRemoteConfigHandler::RemoveLoadingHandlers() {
    if (onLoadingSucceeded) firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Remove(onLoadingSucceeded);
    if (onLoadingFailed) firebaseRemoteConfig->RemoteConfigLoadingFailed().Remove(onLoadingFailed);
    onLoadingSucceeded = {};
    onLoadingFailed = {};
}

// Exactly once per Initialize, whichever way the fetch ended.
void FirebaseRemoteConfigHandler::Complete() {
    if (!callbackPending) return;
    callbackPending = false;
    // The callback is moved out and the state cleared before the call, so a callback that calls
    // Initialize again arms a new cycle that nothing here overwrites afterwards.
    auto callback = std::move(coreConfigPatchingCompletedCallback);
    coreConfigPatchingCompletedCallback = nullptr;
    if (callback) callback();
}

}  // namespace Palvane
