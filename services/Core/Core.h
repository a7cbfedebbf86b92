#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "services/Core/Config.h"
#include "services/Core/CoreEvent.h"
#include "services/Core/CoreService.h"
#include "services/Core/FacadeServices.h"
#include "services/Core/ILocalizationService.h"
#include "services/Core/IRemoteConfigHandler.h"

// The publisher framework's facade: its services by interface, its configuration tree, and its
// initialization state. All of it is per process (a new engine::World starts clean).
class Core {
public:
    Core() = delete;

    // Called exactly once per request with whether initialization succeeded.
    using InitializeCallback = std::function<void(bool succeeded)>;

    // --- state ---
    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsShuttingDown();
    static bool IsDeinitializing();

    // --- events (raised in this order during one initialization / deinitialization) ---
    static Palvane::CoreEvent WillInitialize;
    static Palvane::CoreEvent InitializationSucceeded;
    static Palvane::CoreEvent InitializationFailed;
    static Palvane::CoreEvent WillDeinitialize;
    static Palvane::CoreEvent Deinitialized;

    // The start-up calls this once before the first scene: it initializes the framework when
    // the "servicesFacade" node has initializeCoreAutomatically set.
    static void ApplicationLoaded();

    // Brings up the registered services and the remote-configuration handler, raising
    // WillInitialize then InitializationSucceeded or InitializationFailed once. A request while
    // initializing does not start again: its callback runs when the running one ends; a request
    // once initialized calls its callback at once.
    static void Initialize(InitializeCallback callback = nullptr);
    static void Deinitialize();

    // --- services ---
    // Registers `service` as the one answering GetService<I>(), replacing an earlier one. When it
    // is also a Palvane::CoreService, the facade initializes it (at once if already initialized).
    template <class I>
    static void RegisterService(std::shared_ptr<I> service) {
        static_assert(std::is_polymorphic_v<I>, "services are reached through an interface");
        std::shared_ptr<Palvane::CoreService> lifecycle = std::dynamic_pointer_cast<Palvane::CoreService>(service);
        AddService(std::type_index(typeid(I)), std::static_pointer_cast<void>(std::move(service)), std::move(lifecycle),
                   TypeLabel<I>());
    }

    // A service the facade creates for itself when it initializes, unless one was registered for
    // I by then. Returns true so it can initialise a namespace-scope constant at load time:
    //   const bool registered = Core::AddServiceFactory<IMyService>([] { return std::make_shared<MyService>(); });
    template <class I>
    static bool AddServiceFactory(std::function<std::shared_ptr<I>()> factory) {
        return AddFactory(std::type_index(typeid(I)), [factory = std::move(factory)] {
            if (std::shared_ptr<I> s = factory()) RegisterService<I>(std::move(s));
        });
    }

    // The service registered for interface I, or null (logged once per interface).
    template <class I>
    static std::shared_ptr<I> GetService() {
        return std::static_pointer_cast<I>(FindService(std::type_index(typeid(I)), TypeLabel<I>()));
    }

    // The texts service. Always available: the file-backed one is made on first use when none
    // was registered.
    static Palvane::ILocalizationService& Localization();

    // The configuration tree, loaded on first use from data/config/ under the content root.
    static Palvane::Config::Config& Config();

    // The handler named by the "servicesFacade" node, made during initialization; null when none.
    static Palvane::IRemoteConfigHandler* RemoteConfigHandler();

    // The facade's other services, each the one registered for its interface (null when none).
    static std::shared_ptr<Palvane::IDataService> Data() { return GetService<Palvane::IDataService>(); }
    static std::shared_ptr<Palvane::IActivityService> Activity() { return GetService<Palvane::IActivityService>(); }
    static std::shared_ptr<Palvane::IStatesService> States() { return GetService<Palvane::IStatesService>(); }
    static std::shared_ptr<Palvane::IInputService> Input() { return GetService<Palvane::IInputService>(); }
    static std::shared_ptr<Palvane::IAssetsService> Assets() { return GetService<Palvane::IAssetsService>(); }
    static std::shared_ptr<Palvane::IAdvertsService> Adverts() { return GetService<Palvane::IAdvertsService>(); }
    static std::shared_ptr<Palvane::IAudioService> Audio() { return GetService<Palvane::IAudioService>(); }
    static std::shared_ptr<Palvane::IPluginsService> Plugins() { return GetService<Palvane::IPluginsService>(); }
    static std::shared_ptr<Palvane::IStoreService> Store() { return GetService<Palvane::IStoreService>(); }
    static std::shared_ptr<Palvane::IUIService> UI() { return GetService<Palvane::IUIService>(); }
    static std::shared_ptr<Palvane::ILoggerConfigurator> LoggerConfigurator() { return GetService<Palvane::ILoggerConfigurator>(); }
    static std::shared_ptr<Palvane::ISceneService> Scene() { return GetService<Palvane::ISceneService>(); }
    // The language the texts are in.
    static std::string Locale() { return Localization().CurrentLanguage(); }

private:
    template <class I>
    static std::string TypeLabel() {
        return Demangle(typeid(I).name());
    }
    static std::string Demangle(const char* mangled);
    static void AddService(std::type_index key, std::shared_ptr<void> service,
                           std::shared_ptr<Palvane::CoreService> lifecycle, std::string label);
    static std::shared_ptr<void> FindService(std::type_index key, const std::string& label);
    static bool AddFactory(std::type_index key, std::function<void()> create);
};
