#pragma once
#include <functional>

namespace Palvane {

// Fetches the remote table while the framework initializes and patches the configuration.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;
    // True when the framework may wait for Initialize's callback before it completes.
    virtual bool IsAwaitable() const = 0;
    // Calls `configDownloaded` exactly once, whether the fetch worked or not.
    virtual void Initialize(std::function<void()> configDownloaded) = 0;
    virtual void Deinitialize(std::function<void()> callback) = 0;
};

}  // namespace Palvane
