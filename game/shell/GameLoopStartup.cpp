// What the first GameLoop of a process sets up, and what every scene's GameLoop does when it
// starts.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "services/Core/Core.h"
#include "services/Quennet/BriskSDK.h"

namespace {

engine::ProcessStatic<bool> servicesWoken{false};

constexpr const char* kLastInstallVersionKey = "LastInstallVersion";

// The glue that shares the service host with the remote settings, in the order it is added.
constexpr const char* kHostGlue[] = {"Ads", "Analytics", "ReviewPopUp", "Notifications"};

float RenderScaleForMemory(int megabytes) {
    if (megabytes <= 1200) return 0.5f;
    if (megabytes <= 1899) return 0.6f;
    if (megabytes <= 2399) return 0.7f;
    return 0.8f;
}

void MigrateFromInstalledVersion() {
    if (engine::Prefs::HasKey(kLastInstallVersionKey)) {
        const std::string last = engine::Prefs::GetString(kLastInstallVersionKey);
        if ((last == "1.1" || last == "1.0") && GameLoop::Level() >= 40) {
            GameLoop::LoadSpecificLevel(39);
        } else if (last == "0.9" && GameLoop::Level() >= 34) {
            GameLoop::LoadSpecificLevel(34);
        }
    }
    engine::Prefs::SetString(kLastInstallVersionKey, engine::Device::ApplicationVersion());
}

}  // namespace

// Runs at the first wake of a process, before anything reads a setting: the services framework
// comes up, and the cached remote settings are in place for the wake's energy check.
void GameLoop::WakeServices() {
    if (servicesWoken) return;
    servicesWoken = true;
    RemoteConfig::ApplyLaunchSettings();
    Core::ApplicationLoaded();
    if (!RemoteConfig::isConstructed) RemoteConfig::LoadConfig();
}

void GameLoop::RunOncePerProcess() {
    for (const engine::PrefabRef* prefab : {&attributionObject, &gaObject, &marketingObject}) {
        if (prefab->empty()) continue;
        if (!engine::Instantiate(*prefab)) engine::Log::Error("GameLoop: could not instantiate " + prefab->path);
    }

    engine::Object* host = engine::Object::Create("QZ Extensions");
    host->AddComponent<RemoteConfig>();
    for (const char* typeName : kHostGlue) {
        const engine::TypeInfo* type = engine::reflect::Find(typeName);
        if (!type || !type->add) {
            engine::Log::Warning(std::string("GameLoop: no component type ") + typeName + " for QZ Extensions; skipped");
            continue;
        }
        host->AddComponent(*type);
    }
    engine::Object::DontDestroyOnLoad(host);

    SetSoundEnabled(SoundEnabled());
    Quennet::Briskline::BriskSDK::StartBriskSDK();
    isExtrasLoaded = true;

    MigrateFromInstalledVersion();
    engine::Device::SetRenderScale(RenderScaleForMemory(engine::Device::SystemMemorySize()));
}

void GameLoop::Start() {
    if (!isExtrasLoaded) RunOncePerProcess();
    if (!DisableThemeByLevel) SetThemeByLevel();
    // A scene outside the story row (a fail ending, the arcade) plays no level of its own: it
    // reports against the level that sent the player there, so it begins nothing.
    const engine::Scene* scene = gameObject().scene();
    const bool ownLevel = !scene || std::find(excludeLevels.begin(), excludeLevels.end(), scene->name) == excludeLevels.end();
    if (ownLevel) {
        LevelBegin(engine::Boxed());
        if (useStages) StageBegin(engine::Boxed());
    }
    Invoke("CheckEventSystem", 0.1f);
}
