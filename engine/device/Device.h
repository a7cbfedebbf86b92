#pragma once
#include <string>
#include <vector>

namespace engine {

// What the game asks of the phone itself. Values are per World (a new process starts from the
// launch settings); the window logs what headless only records. Needs a running World.
class Device {
public:
    static constexpr int kDefaultMemoryMb = 3072;
    static constexpr const char* kBuildVersion =
#ifdef MIA_APP_VERSION
        MIA_APP_VERSION;
#else
        // Newer than every version the start-up migrates from, so a relaunch keeps the level.
        "1.2";
#endif

    // The system memory size in MB (mia-sim --memory, else the default).
    static int SystemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    // The render pipeline's render scale (1 = full resolution).
    static float RenderScale();
    static void SetRenderScale(float scale);

    // The application version string (mia-sim --app-version, else the build's own).
    static std::string ApplicationVersion();
    static void SetApplicationVersion(std::string version);

    // Hands a web address to the system browser; recorded in order.
    static void OpenUrl(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
};

}  // namespace engine
