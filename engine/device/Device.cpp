/*
 * Keeps the device values the game reads and changes in one module of the current World, so a new
 * World starts afresh. Calls reach that module through State(), which throws MissingReference when
 * there is no World. The launch settings are read once per World, at the first call that creates
 * the module.
 */
#include "engine/device/Device.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/LaunchSettings.h"

namespace engine {

namespace {
struct DeviceState : WorldModule {
    int memoryMb;
    float renderScale = 1;
    std::string version;
    std::vector<std::string> urls;
    DeviceState() {
        LaunchSettings launch = LaunchSettings::Current();
        memoryMb = launch.memoryMb > 0 ? launch.memoryMb : Device::kDefaultMemoryMb;
        version = launch.appVersion.empty() ? Device::kBuildVersion : launch.appVersion;
    }
};
DeviceState& State() { return World::Current().Module<DeviceState>(); }
}  // namespace

int Device::SystemMemorySize() { return State().memoryMb; }
// Zero and negative sizes become 1 here, while at launch they select the default.
void Device::SetSystemMemorySize(int megabytes) { State().memoryMb = std::max(1, megabytes); }

float Device::RenderScale() { return State().renderScale; }
void Device::SetRenderScale(float scale) {
    // Negated so that NaN, which fails every ordering comparison, is refused along with zero and
    // negatives.
    if (!(scale > 0)) {
        Log::Warning("device: render scale must be above 0, ignoring " + std::to_string(scale));
        return;
    }
    State().renderScale = scale;
}

std::string Device::ApplicationVersion() { return State().version; }
void Device::SetApplicationVersion(std::string version) { State().version = std::move(version); }

void Device::OpenUrl(const std::string& url) {
    State().urls.push_back(url);
    Log::Info("device: open " + url);
}
const std::vector<std::string>& Device::OpenedUrls() { return State().urls; }

}  // namespace engine
