#pragma once
#include <map>
#include <string>
#include <string_view>

#include "services/Core/ConfigNode.h"

namespace Palvane {

// Which configuration the editor uses for the remote project.
enum class RemoteConfigEditorMode { Disabled = 0, UseAndroidConfiguration = 1, UseWebglConfiguration = 2 };

// data/config/core_firebaseRemoteConfig.json
class FirebaseRemoteConfigConfigNode : public ConfigNode {
public:
    static constexpr std::string_view NodeKey = "core_firebaseRemoteConfig";

    RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
    std::string appId;
    std::string apiKey;
    std::string projectId;
    std::string coreDiffKey = "CORE_CONFIG_DIFF";  // the remote key carrying the configuration patch

    void Read(const engine::Json& node) override;
};

// A fetched table as a record.
struct FirebaseRemoteConfigResponse {
    std::map<std::string, std::string> entries;
};

}  // namespace Palvane
