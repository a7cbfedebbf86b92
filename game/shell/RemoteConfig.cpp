/*
 * Turns a remote table of strings into typed process-wide settings and keeps a copy in Prefs for
 * the next launch. The first GameLoop to wake applies the launch settings and loads the cached
 * copy. Start then applies the service's table if it has arrived, or reloads the cache, and
 * subscribes to later fetches. A successful fetch runs through SetFirebaseConfigData to
 * ApplyTable, which ends by saving the cache. Numbers that are missing or unusable keep the value
 * in use, whereas most switches fall to off when their key is absent.
 */
#include "game/shell/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/device/Device.h"
#include "engine/device/LaunchSettings.h"
#include "engine/store/Prefs.h"
#include "game/shell/GameLoop.h"
#include "services/Core/Core.h"
#include "services/RemoteConfig/IFirebaseRemoteConfigService.h"

namespace {

using Table = std::map<std::string, std::string>;

engine::ProcessStatic<engine::Ref<RemoteConfig>> liveInstance;
// Kept so that OnDestroy can remove exactly the subscription Start made.
engine::ProcessStatic<Palvane::ServiceEvent<const Table&>::Handler> fetchHandler;

// A missing key and an empty value look the same to callers.
std::string ValueOf(const Table& table, const char* key) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

std::string Upper(std::string s) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole 32-bit integer (surrounding blanks and a leading '+' allowed); nothing on overflow
// or other text.
std::optional<int> ParseInt32(const std::string& text) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    std::string t = Trimmed(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check refuses trailing text such as "12abc", and the error code catches overflow
    // such as "2147483648".
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// Expects text already in upper case. For anything else, such as "XOR" or "2", it returns nothing
// and ApplyTable keeps the current choice.
std::optional<AdDependency> ParseDependency(const std::string& upper) {
    if (upper == "AND") return AdDependency::AND;
    if (upper == "OR") return AdDependency::OR;
    if (auto n = ParseInt32(upper); n && (*n == 0 || *n == 1)) return static_cast<AdDependency>(*n);
    return std::nullopt;
}

// A value below `least` (a capacity of 0, a negative interval or count) would break the game's
// rules, so it is refused and the value in use kept.
void ApplyInt(engine::ProcessStatic<int>& setting, const Table& table, const char* key,
              int least = std::numeric_limits<int>::min()) {
    auto v = ParseInt32(ValueOf(table, key));
    // Missing or unreadable text leaves the setting alone without a log line; only a number below
    // the minimum earns a warning.
    if (!v) return;
    if (*v < least) {
        engine::Log::Warning(std::string("RemoteConfig: ") + key + " = " + std::to_string(*v) + " is below " +
                             std::to_string(least) + "; keeping " + std::to_string(*setting));
        return;
    }
    setting = *v;
}

// A missing key counts as false, and so does "1": the word true, in any case and without blanks,
// is the one accepted form.
bool IsTrue(const Table& table, const char* key) { return Upper(ValueOf(table, key)) == "TRUE"; }

int CachedInt(const char* key, int defaultValue) { return engine::Prefs::GetInt(key, defaultValue); }
bool CachedBool(const char* key, bool defaultValue) { return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1; }
void CacheBool(const char* key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

// May return null, so the callers check the result before using it.
std::shared_ptr<Palvane::IFirebaseRemoteConfigService> Service() {
    return Core::GetService<Palvane::IFirebaseRemoteConfigService>();
}

}  // namespace

void RemoteConfig::SetFirebaseConfigData(const std::map<std::string, std::string>&) {
    auto service = Service();
    if (!service) {
        engine::Log::Warning("RemoteConfig: no remote configuration service; the table is not applied");
        return;
    }
    // The argument is not read; the table comes from the service. That is why Start can call this
    // with no table at all.
    ApplyTable(service->RemoteConfig());
}

void RemoteConfig::ApplyTable(const std::map<std::string, std::string>& table) {
    ApplyInt(InterstitialTimeInterval, table, "INTERSTITIAL_AD_TIME_INTERVAL", 0);
    ApplyInt(InterstitialFrequency, table, "INTERSTITIAL_AD_FREQUENCY_INTERVAL", 0);
    if (const std::string v = ValueOf(table, "INTERSTITIAL_AD_INTERVAL_DEPENDENCY"); !v.empty()) {
        if (auto d = ParseDependency(Upper(v))) InterstitialDependency = *d;
    }
    ApplyInt(InterstitialFirstShowAt, table, "INTERSTITIAL_FIRST_SHOW_AT_PLACEMENT", 0);
    {
        const std::string v = ValueOf(table, "RV_RESET_INT_QUEUE");
        // Here a missing key means on, the reverse of IsTrue.
        InterstitialResetOnRewardedShow = v.empty() || Upper(v) == "TRUE";
    }
    // Review mode is on only for the one released version the remote value names.
    ReviewMode = ValueOf(table, "REVIEW_MODE") == engine::Device::ApplicationVersion();
    // This method turns ads off and never on, so a later table that ends review mode leaves
    // AdsEnabled as it is.
    if (ReviewMode) AdsEnabled = false;
    ApplyInt(RequestReviewLevel, table, "RATEME_FIRST_SHOW", 0);
    EnergyEnabled = IsTrue(table, "ENERGY_ENABLED_V2");

    // A player still holding the old default's full energy moves up to a new capacity, once:
    // the energy is read before the capacity changes, and an unchanged capacity grants nothing.
    const int previousCapacity = EnergyCapacity;
    const int energyBefore = GameLoop::Energy();
    ApplyInt(EnergyCapacity, table, "ENERGY_CAPACITY", 1);
    // For example, with a default of 5, a player at 5 and a new capacity of 8, AddEnergy(8)
    // reaches 13 and SetEnergy cuts it to 8. A player at 4 keeps 4.
    if (*EnergyCapacity != previousCapacity && energyBefore == _DefaultEnergyCapacity) {
        GameLoop::AddEnergy(EnergyCapacity, true);
        // Announces the energy again half a second later, for screens that were not listening yet.
        // The call goes by name, so the method must stay in the reflected list.
        if (RemoteConfig* live = liveInstance->Get()) live->Invoke("ForceUpdateEnergyUI", 0.5f);
    }

    ApplyInt(EnergyReward, table, "ENERGY_FILL_REWARD", 0);
    ApplyInt(EnergyMaxOnPlay, table, "ENERGY_MAX_REWARD_AFTER_PLAY", 0);
    ApplyInt(EnergyWaitMinutes, table, "ENERGY_WAIT_MINUTES", 0);
    EnergyUseOnlyOnFail = IsTrue(table, "ENERGY_USE_FAIL_ONLY");
    SendNotification1Day = IsTrue(table, "SEND_NOTIFICATION");
    // The one number here without a minimum, so negative values pass.
    ApplyInt(ArcadeType, table, "ARCADE_TYPE");
    SaveConfig();
}

void RemoteConfig::ApplyLaunchSettings() {
    const std::pair<const char*, engine::ProcessStatic<bool>*> known[] = {
        {"AdsEnabled", &AdsEnabled},
        {"DisableEndScene", &DisableEndScene},
        {"SoftFightEnabled", &SoftFightEnabled},
        {"ExtendedScenesEnabled", &ExtendedScenesEnabled},
        {"PartyInviteAlternative", &PartyInviteAlternative},
    };
    // Only the names listed above can be set. SaveConfig stores none of them, so an override lasts
    // for this process.
    for (const auto& [name, text] : engine::LaunchSettings::Current().settings) {
        engine::ProcessStatic<bool>* setting = nullptr;
        for (const auto& [knownName, value] : known)
            if (name == knownName) setting = value;
        if (!setting) {
            engine::Log::Error("--setting: there is no setting " + name +
                               " (AdsEnabled, DisableEndScene, SoftFightEnabled, ExtendedScenesEnabled, PartyInviteAlternative)");
            continue;
        }
        // Text that is neither true nor false is logged, and the setting keeps its value.
        const std::string upper = Upper(Trimmed(text));
        if (upper == "TRUE" || upper == "1") *setting = true;
        else if (upper == "FALSE" || upper == "0") *setting = false;
        else engine::Log::Error("--setting " + name + ": expected true or false, found \"" + text + "\"");
    }
}

// The keys, including their mixed spelling, must match those in SaveConfig. The second argument is
// what a first launch uses before any table has been saved.
void RemoteConfig::LoadConfig() {
    InterstitialTimeInterval = CachedInt("interstitial_time_interval", 30);
    InterstitialFrequency = CachedInt("interstitial_frequency", 1);
    {
        const int d = CachedInt("interstitial_dependency", 0);
        // Any stored number other than 1 reads as AND, so a stray value cannot produce an invalid
        // enum.
        InterstitialDependency = d == 1 ? AdDependency::OR : AdDependency::AND;
    }
    InterstitialFirstShowAt = CachedInt("interstitial_first_show_at", 0);
    InterstitialResetOnRewardedShow = CachedBool("interstitial_reset_on_rewarded_show", true);
    ReviewMode = CachedBool("review_mode", false);
    RequestReviewLevel = CachedInt("request_review_level", 2147483647);
    EnergyEnabled = CachedBool("energy_enabled", true);
    EnergyCapacity = CachedInt("energy_capacity", _DefaultEnergyCapacity);
    EnergyReward = CachedInt("energy_reward", 6);
    EnergyMaxOnPlay = CachedInt("energy_max_on_play", 5);
    EnergyWaitMinutes = CachedInt("EnergyWaitMinutes", 2);
    EnergyUseOnlyOnFail = CachedBool("energy_use_only_on_fail", false);
    SendNotification1Day = CachedBool("SendNotification1Day", true);
    ArcadeType = CachedInt("ArcadeType", 2);
}

void RemoteConfig::SaveConfig() {
    engine::Prefs::Batch save;  // the whole cache in one commit
    engine::Prefs::SetInt("interstitial_time_interval", InterstitialTimeInterval);
    engine::Prefs::SetInt("interstitial_frequency", InterstitialFrequency);
    engine::Prefs::SetInt("interstitial_dependency", static_cast<int>(*InterstitialDependency));
    engine::Prefs::SetInt("interstitial_first_show_at", InterstitialFirstShowAt);
    CacheBool("interstitial_reset_on_rewarded_show", InterstitialResetOnRewardedShow);
    CacheBool("review_mode", ReviewMode);
    engine::Prefs::SetInt("request_review_level", RequestReviewLevel);
    CacheBool("energy_enabled", EnergyEnabled);
    engine::Prefs::SetInt("energy_capacity", EnergyCapacity);
    engine::Prefs::SetInt("energy_reward", EnergyReward);
    engine::Prefs::SetInt("energy_max_on_play", EnergyMaxOnPlay);
    engine::Prefs::SetInt("EnergyWaitMinutes", EnergyWaitMinutes);
    CacheBool("energy_use_only_on_fail", EnergyUseOnlyOnFail);
    CacheBool("SendNotification1Day", SendNotification1Day);
    engine::Prefs::SetInt("ArcadeType", ArcadeType);
}

// Adding 0 keeps the total but still raises EnergyEarned, which is what makes listeners refresh.
void RemoteConfig::ForceUpdateEnergyUI() { GameLoop::AddEnergy(0, true); }

void RemoteConfig::Start() {
    // A second component removes itself. OnDestroy then finds it is not the live one and leaves
    // the first one's subscription alone.
    if (isConstructed) {
        engine::Object::Destroy(this);
        return;
    }
    isConstructed = true;
    liveInstance = engine::Ref<RemoteConfig>(this);

    auto service = Service();
    if (service && service->IsRemoteConfigLoaded()) {
        SetFirebaseConfigData();
    } else {
        // With no table yet, the cached values serve until the subscription below delivers a
        // fetch.
        LoadConfig();
    }
    if (service) {
        // The handler calls a static method and captures no object, so it holds no pointer to this
        // component.
        fetchHandler = service->RemoteConfigLoadingSucceeded().Add(
            [](const Table& table) { SetFirebaseConfigData(table); }, "RemoteConfig.SetFirebaseConfigData");
    } else {
        engine::Log::Warning("RemoteConfig: no remote configuration service; fetched settings will not arrive");
    }
}

void RemoteConfig::OnDestroy() {
    if (liveInstance->Get() == this) {
        if (auto service = Service(); service && *fetchHandler) service->RemoteConfigLoadingSucceeded().Remove(*fetchHandler);
        fetchHandler = Palvane::ServiceEvent<const Table&>::Handler();
        liveInstance = engine::Ref<RemoteConfig>();
        // Lets a later component pass the check in Start and subscribe afresh.
        isConstructed = false;
    }
    ScriptBase::OnDestroy();
}

REFLECT_ENUM(AdDependency, AND, OR)
REFLECT(RemoteConfig, BASE(QZGameBase::ScriptBase),
        METHODS(LoadConfig, SaveConfig, ForceUpdateEnergyUI, SetDefaults, LogConfigs))
