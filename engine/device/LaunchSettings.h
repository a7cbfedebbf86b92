#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// What the command line tells the platform stand-ins (mia-sim's --remote, --ads, --app-version,
// --clock, --memory) and the game (--setting). Each facility reads it when it is first used in a World, so a runner sets
// its source once and may fill the values in until the game starts.
struct LaunchSettings {
    std::map<std::string, std::string> remoteOverrides;  // each replaces that key of the remote defaults
    std::string ads = "complete";                         // complete, fail or none
    std::string appVersion;                               // empty: the build's own
    std::string clock;                                    // YYYY-MM-DDTHH:MM:SS; empty: the default start
    int memoryMb = 0;                                     // 0: the default size
    std::map<std::string, std::string> settings;          // --setting NAME=VALUE: compiled-only game settings

    using Source = std::function<LaunchSettings()>;
    // An empty source gives the defaults above.
    static void SetSource(Source source);
    static LaunchSettings Current();
};

}  // namespace engine
