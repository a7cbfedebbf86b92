/*
 * Turns the saved level number into a scene and drives play through events, with the engine's
 * Prefs store as the one record of progress. Awake builds the list of playable scenes once per
 * process and loads the saved level's scene if another one is open. Start, in GameLoopStartup.cpp,
 * then calls LevelBegin, and StageBegin when stages are used. LevelEnd stores the next level, and
 * LoadLevel later reads it back to choose the scene. Because the state is static or stored, it
 * outlives the component of any one scene.
 */
#include "game/shell/GameLoop.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/RemoteConfig.h"

using QZGameBase::EventName;
using QZGameBase::Events;

namespace {

engine::ProcessStatic<engine::Ref<GameLoop>> instance;
engine::ProcessStatic<engine::Ref<engine::Camera>> mainCamera;
// No value means not scanned yet, while an empty list means scanned with nothing playable. Awake
// relies on the difference to scan only once.
engine::ProcessStatic<std::optional<std::vector<int>>> usableScenes;

// These strings name data already on players' devices. Renaming one makes its getter fall back to
// the default, so that part of a player's progress seems lost.
constexpr const char* kLevelKey = "CurrentLevel";
constexpr const char* kStageKey = "CurrentStage";
constexpr const char* kPlayerNameKey = "PlayerName";
constexpr const char* kCoinKey = "CurrentCoin";
constexpr const char* kOtherCurrencyKey = "OtherCurrency";
constexpr const char* kEnergyKey = "CurrentEnergy";
constexpr const char* kSoundKey = "SoundEnabled";
constexpr const char* kHapticKey = "HapticEnabled";

// The scene's name from its build path: the file name without its extension.
std::string SceneNameOfPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

// ---- saved progress ----

// A save can hold a level below 1 (an old developer step below level 1); it plays level 1.
int GameLoop::Level() { return std::max(1, engine::Prefs::GetInt(kLevelKey, 1)); }
void GameLoop::SetLevel(int value) { engine::Prefs::SetInt(kLevelKey, std::max(1, value)); }
int GameLoop::Stage() { return engine::Prefs::GetInt(kStageKey, 1); }
void GameLoop::SetStage(int value) { engine::Prefs::SetInt(kStageKey, value); }
std::string GameLoop::PlayerName() { return engine::Prefs::GetString(kPlayerNameKey, "Mia"); }
void GameLoop::SetPlayerName(const std::string& value) { engine::Prefs::SetString(kPlayerNameKey, value); }
int GameLoop::Coin() { return engine::Prefs::GetInt(kCoinKey, 0); }
void GameLoop::SetCoin(int value) { engine::Prefs::SetInt(kCoinKey, value); }
int GameLoop::OtherCurrency() { return engine::Prefs::GetInt(kOtherCurrencyKey, 0); }
void GameLoop::SetOtherCurrency(int value) { engine::Prefs::SetInt(kOtherCurrencyKey, value); }
// With nothing stored yet, a player has a full tank at the capacity in force now, so the answer
// follows a capacity change until the first write.
int GameLoop::Energy() { return engine::Prefs::GetInt(kEnergyKey, *RemoteConfig::EnergyCapacity); }
// Caps the top only: at capacity 5, a value of 8 is stored as 5. The floor at 0 comes from
// SpendEnergy.
void GameLoop::SetEnergy(int value) { engine::Prefs::SetInt(kEnergyKey, std::min(*RemoteConfig::EnergyCapacity, value)); }

bool GameLoop::SoundEnabled() { return engine::Prefs::GetInt(kSoundKey, 1) == 1; }
// Stores the choice and applies it to the listener. RunOncePerProcess passes the saved value back
// through here, which is how the volume gets set at startup.
void GameLoop::SetSoundEnabled(bool value) {
    engine::Prefs::SetInt(kSoundKey, value ? 1 : 0);
    engine::AudioListener::volume = value ? 1.0f : 0.0f;
}
bool GameLoop::HapticEnabled() {
    const bool on = engine::Prefs::GetInt(kHapticKey, 1) == 1;
    // Reading the setting also pushes it to the device layer, so the two agree after any call.
    engine::Haptics::SetEnabled(on);
    return on;
}
void GameLoop::SetHapticEnabled(bool value) {
    engine::Prefs::SetInt(kHapticKey, value ? 1 : 0);
    engine::Haptics::SetEnabled(value);
}

// ---- process-wide state ----

engine::Ref<GameLoop> GameLoop::Instance() { return *instance; }
engine::Ref<engine::Camera> GameLoop::MainCamera() { return *mainCamera; }
const std::optional<std::vector<int>>& GameLoop::UsableScenes() { return *usableScenes; }

// ---- scene order ----

int GameLoop::GetSceneIndex(int sceneIndex) {
    const int count = GetUsableSceneCount();
    if (count == 0) return -1;
    // A true modulo, so an index below 0 still names a playable scene.
    const int position = ((sceneIndex % count) + count) % count;
    // A count above 0 proves the optional is filled, so the dereference holds. With 12 usable
    // scenes, index 12 (level 13) gives position 0, and index -1 gives (-1 + 12) % 12 = 11.
    return (**usableScenes)[static_cast<size_t>(position)];
}

// Before the scan this is 0, which makes GetSceneIndex return -1 instead of reading an unset list.
int GameLoop::GetUsableSceneCount() { return usableScenes->has_value() ? static_cast<int>((*usableScenes)->size()) : 0; }

void GameLoop::LoadLevel() {
    // Raised before the checks below, so listeners hear it even when the arcade opens instead or
    // no scene can be loaded.
    Events::InvokeEvent(EventName::SceneChanged, engine::Boxed());
    // Without energy the player goes to the arcade room. The saved level is untouched, so a later
    // LoadLevel returns to it.
    if (RemoteConfig::EnergyEnabled && Energy() <= 0) {
        engine::SceneManager::LoadScene(std::string("ArcadeRoom"));
        return;
    }
    // Levels count from 1 and list positions from 0, so level 1 takes the first usable scene.
    const int buildIndex = GetSceneIndex(Level() - 1);
    if (buildIndex < 0) {
        engine::Log::Error("GameLoop: no playable scene to load for level " + std::to_string(Level()));
        return;
    }
    engine::SceneManager::LoadScene(buildIndex);
}

void GameLoop::LoadSpecificLevel(int level) {
    SetLevel(level);
    LoadLevel();
}

void GameLoop::NextLevel() {
    // LevelEnd has already moved the saved level on. After it, LoadLevel alone opens the next
    // level, and calling this would advance twice.
    SetLevel(Level() + 1);
    LoadLevel();
}

void GameLoop::PreviousLevel() {
    SetLevel(Level() - 1);  // the setter keeps it at 1 or more
    LoadLevel();
}

// ---- level and stage flow ----

void GameLoop::LevelBegin(const engine::Boxed&) {
    const int level = Level();
    // With 12 levels to a round this matches levels 13, 25, 37 and so on, since (13 - 1) % 12 is
    // 0. Level 1 is kept out by the comparison with the count.
    if (Stage() >= 2 && level > CurrentLevelCount && (level - 1) % CurrentLevelCount == 0) {
        // The first level of a new round was left mid-way: play its scene again from stage 1.
        SetStage(1);
        // The stage must already be back at 1 here. Otherwise LevelBegin in the reloaded scene
        // would meet the same condition and load again without end.
        LoadLevel();
        return;
    }
    SetStage(1);
    IsLastStagePlayed = false;
    CoinsCollectedInLevel = 0;
    Events::InvokeEvent(EventName::LevelBegin, engine::Boxed(Level()));
}

void GameLoop::StageBegin(const engine::Boxed& o) {
    // After LevelEnd the first stage to begin also opens the new level. LevelBegin resets the
    // stage to 1 before the event below reads it.
    if (IsLastStagePlayed) LevelBegin(o);
    Events::InvokeEvent(EventName::StageBegin, engine::Boxed(Stage()));
}

void GameLoop::LevelEnd(const engine::Boxed& payload) {
    engine::Prefs::Batch save;  // what the listeners and the new level write commits as one save
    // Raised before the level moves on, so a listener calling Level() still gets the level just
    // finished.
    Events::InvokeEvent(EventName::LevelEnd, payload);
    SetLevel(Level() + 1);
    IsLastStagePlayed = true;
}

void GameLoop::StageEnd(const engine::Boxed&) {
    // Carries the number of the stage just won, so it must come before the increment.
    Events::InvokeEvent(EventName::StageSuccess, engine::Boxed(Stage()));
    SetStage(Stage() + 1);
}

void GameLoop::StageFail(const engine::Boxed&) { Events::InvokeEvent(EventName::StageFail, engine::Boxed(Stage())); }

void GameLoop::LevelFail(const engine::Boxed&) {
    Events::InvokeEvent(EventName::LevelFail, engine::Boxed(Level()));
    // Failing costs one energy only under this remote setting. EnergySpent then follows LevelFail.
    if (RemoteConfig::EnergyUseOnlyOnFail) SpendEnergy(1, true);
}

void GameLoop::LevelRestart(const engine::Boxed&) {
    Events::InvokeEvent(EventName::LevelRestart, engine::Boxed(Level()));
    LoadLevel();
}

void GameLoop::LocalGameEnd() { LevelEnd(engine::Boxed()); }

// ---- currencies and energy ----

void GameLoop::AddCoin(int amount, bool invokeEvent) {
    SetCoin(Coin() + amount);
    if (invokeEvent) Events::InvokeEvent(EventName::CoinEarned, engine::Boxed(Coin()));
}

void GameLoop::SpendCoin(int amount, bool invokeEvent) {
    // Stops at 0 and reports no shortfall: spending 5 with 3 coins leaves 0. Callers have to
    // compare the balance with the price first.
    SetCoin(std::max(0, Coin() - amount));
    if (invokeEvent) Events::InvokeEvent(EventName::CoinSpent, engine::Boxed(Coin()));
}

void GameLoop::CollectCoin(const engine::Boxed& o) {
    AddCoin(1, true);
    // Counted before CoinCollected goes out, so its listeners see this coin included. CoinEarned
    // has by then been raised with the new total.
    CoinsCollectedInLevel = *CoinsCollectedInLevel + 1;
    Events::InvokeEvent(EventName::CoinCollected, o);
}

void GameLoop::AddOtherCurrency(int amount, bool invokeEvent) {
    SetOtherCurrency(OtherCurrency() + amount);
    if (invokeEvent) Events::InvokeEvent(EventName::OtherCurrencyEarned, engine::Boxed(OtherCurrency()));
}

void GameLoop::SpendOtherCurrency(int amount, bool invokeEvent) {
    SetOtherCurrency(std::max(0, OtherCurrency() - amount));
    if (invokeEvent) Events::InvokeEvent(EventName::OtherCurrencySpent, engine::Boxed(OtherCurrency()));
}

void GameLoop::CollectOtherCurrency(const engine::Boxed& o) {
    AddOtherCurrency(1, true);
    OtherCurrenciesCollectedInLevel = *OtherCurrenciesCollectedInLevel + 1;
    Events::InvokeEvent(EventName::OtherCurrencyCollected, o);
}

void GameLoop::AddEnergy(int amount, bool invokeEvent) {
    SetEnergy(Energy() + amount);
    // Reads the energy back rather than adding again, because SetEnergy may have capped it: 4 + 3
    // at capacity 5 reports 5.
    if (invokeEvent) Events::InvokeEvent(EventName::EnergyEarned, engine::Boxed(Energy()));
}

void GameLoop::SpendEnergy(int amount, bool invokeEvent) {
    SetEnergy(std::max(0, Energy() - amount));
    if (invokeEvent) Events::InvokeEvent(EventName::EnergySpent, engine::Boxed(Energy()));
}

// ---- other ----

void GameLoop::SetSpeed() { engine::Time::timeScale = engine::Time::timeScale <= 1.0f ? 3.0f : 1.0f; }
void GameLoop::SetTheme(int) {}
void GameLoop::ResetStatics() {}
int GameLoop::GetTheme() { return 0; }

void GameLoop::SetThemeByLevel() {
    // A hook for scene themes: nothing changes with the level yet.
    [[maybe_unused]] const int level = Level();
    [[maybe_unused]] const int sceneCount = engine::SceneManager::sceneCountInBuildSettings();
}

void GameLoop::CheckEventSystem() {
    // Start calls this 0.1 seconds late, giving another event system time to become current. The
    // scene's own one is switched on only if none has.
    if (!eventSystem || engine::EventSystem::current() != nullptr) return;
    eventSystem->SetActive(true);
}

// ---- lifecycle ----

void GameLoop::InitUsableScenes() {
    std::vector<int> list;
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    for (int i = 0; i < count; ++i) {
        const std::string name = SceneNameOfPath(engine::SceneManager::GetScenePathByBuildIndex(i));
        if (std::find(excludeLevels.begin(), excludeLevels.end(), name) != excludeLevels.end()) continue;
        // Build order becomes level order. If scene 0 of 3 is excluded, the list is {1, 2} and
        // level 1 plays build index 1.
        list.push_back(i);
    }
    if (list.empty()) engine::Log::Error("GameLoop: the build has no playable scene");
    // Stored even when empty, so the scan is not repeated. The first component to wake therefore
    // decides the exclusions for the whole process.
    usableScenes = std::optional<std::vector<int>>(std::move(list));
}

void GameLoop::Awake() {
    // Must come first: LoadLevel below reads the energy settings, which this call fills from the
    // cache.
    WakeServices();
    if (!usableScenes->has_value()) InitUsableScenes();
    if (!dontLoadAutoLevel && enabled()) {
        const int target = GetSceneIndex(Level() - 1);
        // Loads only when the open scene is not the one wanted. Without the comparison, the loaded
        // scene would wake and load itself again forever.
        if (gameObject().scene() == nullptr || gameObject().scene()->buildIndex != target) LoadLevel();
    }
    engine::Time::targetFrameRate = 60;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // A camera later in the scene has woken but may not be enabled yet.
        if (engine::Object* tagged = engine::Object::FindWithTag("MainCamera")) camera = tagged->GetComponent<engine::Camera>();
    }
    // Can be empty when both lookups find nothing, so users of MainCamera have to check it.
    mainCamera = engine::Ref<engine::Camera>(camera);
    engine::Tweens::KillAll();
    instance = engine::Ref<GameLoop>(this);
}

void GameLoop::OnEnable() {
    ScriptBase::OnEnable();
    StartRoutine(RaiseLateUpdate());
}

engine::Routine GameLoop::RaiseLateUpdate() {
    for (;;) {
        // Hands control back to the engine on each pass; without it the endless loop would freeze
        // the game.
        co_await engine::EndOfFrame();
        Events::InvokeEvent(EventName::LATE_UPDATE, engine::Boxed());
    }
}

// Start invokes CheckEventSystem by its name as text, so a renamed method must change here and at
// that call together.
REFLECT(GameLoop, BASE(QZGameBase::ScriptBase),
        FIELDS(excludeLevels, dontLoadAutoLevel, useStages, eventSystem, attributionObject, gaObject, marketingObject),
        OPTIONAL(eventSystem),
        METHODS(LoadLevel, LoadSpecificLevel, NextLevel, PreviousLevel, LevelBegin, StageBegin, LevelEnd, StageEnd,
                StageFail, LevelFail, LevelRestart, LocalGameEnd, CollectCoin, CollectOtherCurrency, SetSpeed, SetTheme,
                ResetStatics, GetTheme, SetThemeByLevel, CheckEventSystem))
