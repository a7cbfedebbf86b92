#pragma once
#include <string>

// The facade's other services. The game calls none of them; each is reached through its
// interface like the rest, and is absent unless something registers one.
namespace Palvane {

class IDataService { public: virtual ~IDataService() = default; };
class IActivityService { public: virtual ~IActivityService() = default; };
class IStatesService { public: virtual ~IStatesService() = default; };
class IInputService { public: virtual ~IInputService() = default; };
class IAssetsService { public: virtual ~IAssetsService() = default; };
class IAdvertsService { public: virtual ~IAdvertsService() = default; };
class IAudioService { public: virtual ~IAudioService() = default; };
class IPluginsService { public: virtual ~IPluginsService() = default; };
class IStoreService { public: virtual ~IStoreService() = default; };
class IUIService { public: virtual ~IUIService() = default; };
class ILoggerConfigurator { public: virtual ~ILoggerConfigurator() = default; };
class ISceneService { public: virtual ~ISceneService() = default; };

}  // namespace Palvane
