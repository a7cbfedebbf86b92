/*
 * Runs the life of the framework's services: registration, start-up, lookup and shutdown.
 * Everything hangs on one CoreState per process, made on first use, while factories are collected
 * at load time and outlive it. Initialize builds what the factories offer, starts the services in
 * registration order, then starts the remote configuration handler. Each way out of it leads to
 * Finish, at once or when the handler answers, and Finish settles the flags, raises the event and
 * runs the waiting callbacks. Deinitialize takes the services down in reverse.
 */
#include "services/Core/Core.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <set>
#include <vector>

#include "engine/core/ProcessStatics.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "services/Core/LocalizationService.h"
#include "services/Core/ReflectionUtility.h"
#include "services/Core/ServicesFacadeConfigNode.h"
#include "services/Palvane/Log.h"

Palvane::CoreEvent Core::WillInitialize;
Palvane::CoreEvent Core::InitializationSucceeded;
Palvane::CoreEvent Core::InitializationFailed;
Palvane::CoreEvent Core::WillDeinitialize;
Palvane::CoreEvent Core::Deinitialized;

namespace {

// `service` is the interface pointer with its type erased, so it may only be cast back to the
// interface whose type is `key`. `lifecycle` points to the same object, or is null when that is no
// CoreService and needs no start or stop.
struct ServiceEntry {
    std::type_index key;
    std::shared_ptr<void> service;
    std::shared_ptr<Palvane::CoreService> lifecycle;
    std::string label;
    bool initialized = false;
};

// `initializing` and `initialized` are never both true. `pending` holds the callbacks of requests
// made before the running initialization ended.
struct CoreState {
    bool initialized = false;
    bool initializing = false;
    bool shuttingDown = false;
    bool deinitializing = false;
    std::vector<ServiceEntry> services;
    std::vector<Core::InitializeCallback> pending;
    std::unique_ptr<Palvane::Config::Config> config;
    std::shared_ptr<Palvane::IRemoteConfigHandler> handler;
    std::set<std::string> missingLogged;
};

// Shared ownership lets Initialize keep a weak pointer and tell later whether its process is still
// the current one.
std::shared_ptr<CoreState>& StatePtr() {
    static engine::ProcessStatic<std::shared_ptr<CoreState>> state;
    return state.get();
}

CoreState& State() {
    auto& s = StatePtr();
    if (!s) s = std::make_shared<CoreState>();
    return *s;
}

struct Factory {
    std::type_index key;
    std::function<void()> create;
};
// Filled while the libraries load; kept across process resets.
std::vector<Factory>& Factories() {
    // Local to the function, so it exists whichever library's load-time constant asks for it
    // first.
    static std::vector<Factory> factories;
    return factories;
}

// The events are plain statics outside CoreState, so a process reset has to empty them here, or
// old listeners would hear the next process. The constant exists to run the registration at load
// time.
const bool registeredReset = engine::ProcessStatics::Register([] {
    Core::WillInitialize.Clear();
    Core::InitializationSucceeded.Clear();
    Core::InitializationFailed.Clear();
    Core::WillDeinitialize.Clear();
    Core::Deinitialized.Clear();
});

// The pointer holds only until the services vector grows.
ServiceEntry* FindEntry(std::type_index key) {
    for (auto& e : State().services)
        if (e.key == key) return &e;
    return nullptr;
}

// False when the failure must fail the whole initialization.
bool InitializeEntry(ServiceEntry& entry, const Palvane::ServicesFacadeConfigNode& facade) {
    // Set before the call and kept after a tolerated failure, so Deinitialize still stops that
    // service.
    entry.initialized = true;
    if (!entry.lifecycle) return true;
    // Initialize may register another service and make the vector reallocate, which leaves `entry`
    // dangling. This copy keeps the service reachable, and `entry` isn't touched after it.
    std::shared_ptr<Palvane::CoreService> service = entry.lifecycle;
    bool ok = false;
    try {
        ok = service->Initialize();
    } catch (const std::exception& e) {
        Palvane::Log::Error("Core: " + service->TypeName() + " threw while initializing: " + e.what());
    }
    if (ok) return true;
    const auto& ignored = facade.ignoredInitializationFailureTypes;
    // A listed type name turns a fatal failure into a warning: a service that demands success but
    // is on the list still returns true here.
    bool isIgnored = std::find(ignored.begin(), ignored.end(), service->TypeName()) != ignored.end();
    if (service->FailCoreInitializationOnServiceInitializationFail() && !isIgnored) {
        Palvane::Log::Error("Core: " + service->TypeName() + " failed to initialize; the framework cannot initialize.");
        return false;
    }
    Palvane::Log::Warning("Core: " + service->TypeName() + " failed to initialize.");
    return true;
}

void Finish(bool succeeded) {
    CoreState& s = State();
    // Makes ending a run harmless to repeat: if the handler answers and then throws, the second
    // Finish does nothing.
    if (!s.initializing) return;
    // The flags settle before the event and the callbacks, so whoever they call sees the final
    // state.
    s.initializing = false;
    s.initialized = succeeded;
    if (succeeded) Core::InitializationSucceeded.Raise("InitializationSucceeded");
    else Core::InitializationFailed.Raise("InitializationFailed");
    // Moved out first, so a callback that calls Initialize again doesn't change the list being
    // walked.
    auto callbacks = std::move(s.pending);
    s.pending.clear();
    for (auto& cb : callbacks) engine::World::Guard(nullptr, "Core.Initialize callback", [&] { cb(succeeded); });
}

}  // namespace

bool Core::IsInitialized() { return State().initialized; }
bool Core::IsInitializing() { return State().initializing; }
bool Core::IsShuttingDown() { return State().shuttingDown; }
bool Core::IsDeinitializing() { return State().deinitializing; }

void Core::ApplicationLoaded() {
    bool automatically = false;
    try {
        // A node that isn't an object throws InvalidCast; the flag then stays false and nothing
        // starts by itself.
        automatically = Config().GetDeserializedPropertyTree<Palvane::ServicesFacadeConfigNode>().initializeCoreAutomatically;
    } catch (const std::exception& e) {
        Palvane::Log::Error(std::string("Core: cannot read the services facade settings: ") + e.what());
    }
    if (automatically) Initialize();
}

void Core::Initialize(InitializeCallback callback) {
    CoreState& s = State();
    if (s.initialized) {
        if (callback) engine::World::Guard(nullptr, "Core.Initialize callback", [&] { callback(true); });
        return;
    }
    // Queued before the check for a running initialization, so a request made meanwhile is
    // answered when that one ends.
    if (callback) s.pending.push_back(std::move(callback));
    if (s.initializing) return;
    s.initializing = true;
    std::weak_ptr<CoreState> thisProcess = StatePtr();

    WillInitialize.Raise("WillInitialize");
    Palvane::ServicesFacadeConfigNode facade;
    try {
        facade = Config().GetDeserializedPropertyTree<Palvane::ServicesFacadeConfigNode>();
    } catch (const std::exception& e) {
        Palvane::Log::Error(std::string("Core: cannot read the services facade settings: ") + e.what());
        // Returning without Finish would leave `initializing` set and the queued callbacks
        // unanswered.
        Finish(false);
        return;
    }

    // A factory that throws leaves its service out; the rest still come up, and whoever waits
    // on the initialization hears its end.
    for (const Factory& f : Factories()) {
        // A service registered by hand beats its factory, and one kept from an earlier run is used
        // again.
        if (FindEntry(f.key)) continue;
        try {
            // This only registers the service: `initialized` is still false, so AddService leaves
            // starting it to the loop below.
            f.create();
        } catch (const std::exception& e) {
            Palvane::Log::Error(std::string("Core: a service factory threw; that service is left out: ") + e.what());
        }
    }

    bool succeeded = true;
    // By index: a service may register another while it initializes.
    for (size_t i = 0; i < s.services.size(); ++i) {
        if (s.services[i].initialized) continue;
        // One fatal failure doesn't stop the loop; the remaining services are still started.
        if (!InitializeEntry(s.services[i], facade)) succeeded = false;
    }

    if (facade.remoteConfigHandlerTypeName.empty()) {
        Finish(succeeded);
        return;
    }
    try {
        s.handler = Palvane::ReflectionUtility::CreateInstance<Palvane::IRemoteConfigHandler>(facade.remoteConfigHandlerTypeName);
    } catch (const std::exception& e) {
        Palvane::Log::Error("Core: building the remote configuration handler '" + facade.remoteConfigHandlerTypeName +
                            "' failed: " + e.what() + "; going on without remote configuration.");
        s.handler = nullptr;
        Finish(succeeded);
        return;
    }
    if (!s.handler) {
        Palvane::Log::Error("Core: no remote configuration handler type named '" + facade.remoteConfigHandlerTypeName +
                            "'; going on without remote configuration.");
        Finish(succeeded);
        return;
    }
    // Both must hold: with waitForRemoteConfig set but a handler that isn't awaitable, the run
    // ends right after the handler starts.
    bool wait = facade.waitForRemoteConfig && s.handler->IsAwaitable();
    // Shared because the handler may answer long after this function has returned; only the first
    // answer counts.
    auto answered = std::make_shared<bool>(false);
    try {
        s.handler->Initialize([thisProcess, answered, wait, succeeded] {
            if (*answered) return;
            *answered = true;
            // A late answer after a new process started belongs to nobody.
            if (wait && thisProcess.lock() == StatePtr()) Finish(succeeded);
        });
    } catch (const std::exception& e) {
        Palvane::Log::Error(std::string("Core: the remote configuration handler failed: ") + e.what());
        *answered = true;
        // A handler that throws while starting fails the run, unlike one that couldn't be built,
        // which is merely left out.
        Finish(false);
        return;
    }
    if (!wait) Finish(succeeded);
}

void Core::Deinitialize() {
    CoreState& s = State();
    // A run still waiting for its handler can be stopped too.
    if (!s.initialized && !s.initializing) return;
    s.shuttingDown = true;
    s.deinitializing = true;
    WillDeinitialize.Raise("WillDeinitialize");
    if (auto handler = s.handler) {
        try {
            handler->Deinitialize(nullptr);
        } catch (const std::exception& e) {
            Palvane::Log::Error(std::string("Core: the remote configuration handler failed to stop: ") + e.what());
        }
    }
    // Last registered stops first, so a service can still use those registered before it while it
    // stops.
    for (auto it = s.services.rbegin(); it != s.services.rend(); ++it) {
        if (!it->initialized || !it->lifecycle) continue;
        std::shared_ptr<Palvane::CoreService> service = it->lifecycle;
        engine::World::Guard(nullptr, "Core.Deinitialize", [&] { service->Deinitialize(); });
        it->initialized = false;
    }
    s.initialized = false;
    s.initializing = false;
    s.deinitializing = false;
    Deinitialized.Raise("Deinitialized");
    // Whoever still waits on an initialization that will not finish hears that it failed.
    auto callbacks = std::move(s.pending);
    s.pending.clear();
    for (auto& cb : callbacks) engine::World::Guard(nullptr, "Core.Initialize callback", [&] { cb(false); });
}

void Core::AddService(std::type_index key, std::shared_ptr<void> service, std::shared_ptr<Palvane::CoreService> lifecycle,
                      std::string label) {
    CoreState& s = State();
    if (!service) return;
    ServiceEntry* existing = FindEntry(key);
    if (!existing) {
        // Adding may move the entries, hence the pointer taken afresh from the back.
        s.services.push_back(ServiceEntry{key, nullptr, nullptr, std::move(label)});
        existing = &s.services.back();
    }
    existing->service = std::move(service);
    existing->lifecycle = std::move(lifecycle);
    // A replacement is a new object, so it needs its own start even if the earlier one had been
    // started.
    existing->initialized = false;
    // Registered after start-up: bring it up now; its failure can no longer fail initialization.
    if (s.initialized) {
        size_t index = static_cast<size_t>(existing - s.services.data());
        Palvane::ServicesFacadeConfigNode facade;
        // Unlike in Initialize, unreadable settings don't end things here: the service starts with
        // a default facade.
        try {
            facade = Config().GetDeserializedPropertyTree<Palvane::ServicesFacadeConfigNode>();
        } catch (const std::exception& e) {
            Palvane::Log::Error(std::string("Core: cannot read the services facade settings: ") + e.what());
        }
        InitializeEntry(s.services[index], facade);
    }
}

std::shared_ptr<void> Core::FindService(std::type_index key, const std::string& label) {
    if (ServiceEntry* e = FindEntry(key)) return e->service;
    // insert reports true only for a new label, so repeated lookups warn once.
    if (State().missingLogged.insert(label).second)
        Palvane::Log::Warning("Core: no service is registered for " + label + ".");
    return nullptr;
}

bool Core::AddFactory(std::type_index key, std::function<void()> create) {
    Factories().push_back(Factory{key, std::move(create)});
    return true;
}

Palvane::ILocalizationService& Core::Localization() {
    std::type_index key(typeid(Palvane::ILocalizationService));
    // Goes through normal registration, so a later RegisterService can replace it, and it starts
    // at once if the framework is already up.
    if (!FindEntry(key)) RegisterService<Palvane::ILocalizationService>(std::make_shared<Palvane::LocalizationService>());
    return *std::static_pointer_cast<Palvane::ILocalizationService>(FindEntry(key)->service);
}

Palvane::Config::Config& Core::Config() {
    CoreState& s = State();
    // Loaded once per process state; later calls return the same tree, including changes made in
    // memory.
    if (!s.config) {
        s.config = std::make_unique<Palvane::Config::Config>();
        s.config->LoadFolder(engine::SceneManager::ContentRoot() / "data" / "config");
    }
    return *s.config;
}

Palvane::IRemoteConfigHandler* Core::RemoteConfigHandler() { return State().handler.get(); }

std::string Core::Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, so the result is released with free.
    // "N7Palvane12IDataServiceE" becomes "Palvane::IDataService"; on failure the raw name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(mangled);
}
