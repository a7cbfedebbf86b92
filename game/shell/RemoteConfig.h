#pragma once
#include <map>
#include <string>

#include "engine/core/ProcessStatics.h"
#include "framework/ScriptBase.h"

enum class AdDependency : int { AND = 0, OR = 1 };

// The game's tunable settings. Each starts from its compiled default, is restored from its
// cached copy at start, and is replaced by every fetched remote table (then cached again).
// Readers use the static fields at the moment of use: `RemoteConfig::EnergyCapacity` reads as
// an int, and `*RemoteConfig::InterstitialDependency` where the exact type is needed.
class RemoteConfig : public QZGameBase::ScriptBase {
public:
    // Fetched and cached.
    static inline engine::ProcessStatic<int> InterstitialTimeInterval{30};
    static inline engine::ProcessStatic<int> InterstitialFrequency{1};
    static inline engine::ProcessStatic<AdDependency> InterstitialDependency{AdDependency::AND};
    static inline engine::ProcessStatic<int> InterstitialFirstShowAt{0};
    static inline engine::ProcessStatic<bool> InterstitialResetOnRewardedShow{true};
    static inline engine::ProcessStatic<bool> ReviewMode{false};
    static inline engine::ProcessStatic<int> RequestReviewLevel{2147483647};
    static inline engine::ProcessStatic<bool> EnergyEnabled{true};
    static inline engine::ProcessStatic<int> EnergyCapacity{12};
    static inline engine::ProcessStatic<int> EnergyReward{6};
    static inline engine::ProcessStatic<int> EnergyMaxOnPlay{5};
    static inline engine::ProcessStatic<int> EnergyWaitMinutes{2};
    static inline engine::ProcessStatic<bool> EnergyUseOnlyOnFail{false};
    static inline engine::ProcessStatic<bool> SendNotification1Day{true};
    static inline engine::ProcessStatic<int> ArcadeType{2};

    // Compiled defaults only.
    static inline engine::ProcessStatic<bool> AdsEnabled{true};
    static inline engine::ProcessStatic<bool> DisableEndScene{false};
    static inline engine::ProcessStatic<bool> SoftFightEnabled{true};
    static inline engine::ProcessStatic<bool> ExtendedScenesEnabled{false};
    static inline engine::ProcessStatic<bool> PartyInviteAlternative{true};
    static constexpr int _DefaultEnergyCapacity = 12;
    static inline engine::ProcessStatic<bool> isConstructed{false};

    // Applies the service's current table (the argument is not read).
    static void SetFirebaseConfigData(const std::map<std::string, std::string>& table = {});
    static void LoadConfig();
    // The compiled-only settings the launch names (mia and mia-sim --setting NAME=VALUE), so
    // every branch can be played; an unknown name or a value that is no bool is logged and skipped.
    static void ApplyLaunchSettings();
    static void SaveConfig();
    static void ForceUpdateEnergyUI();
    static void SetDefaults() {}
    static void LogConfigs() {}

    // Applies one table as a fetch would (what SetFirebaseConfigData does with the service's).
    static void ApplyTable(const std::map<std::string, std::string>& table);

    void Start() override;
    void OnDestroy() override;
};
