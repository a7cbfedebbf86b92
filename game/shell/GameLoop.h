#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

// The spine of the game: the saved progress, the order of the playable scenes, loading the
// current level's scene and the level, stage, currency and energy events. Nearly everything is
// static so that level scripts and screens reach it without a reference; the component in each
// scene does the wake-up and start work and raises LATE_UPDATE after every frame.
class GameLoop : public QZGameBase::ScriptBase {
public:
    // ---- saved progress: every read and write goes to the store at once ----
    static int Level();                  // "CurrentLevel", 1
    static void SetLevel(int value);
    static int Stage();                  // "CurrentStage", 1
    static void SetStage(int value);
    static std::string PlayerName();     // "PlayerName", "Mia"
    static void SetPlayerName(const std::string& value);
    static int Coin();                   // "CurrentCoin", 0
    static void SetCoin(int value);
    static int OtherCurrency();          // "OtherCurrency", 0
    static void SetOtherCurrency(int value);
    static int Energy();                 // "CurrentEnergy", RemoteConfig::EnergyCapacity
    static void SetEnergy(int value);    // stores at most the capacity
    static bool SoundEnabled();          // "SoundEnabled", on; also sets the listener volume
    static void SetSoundEnabled(bool value);
    static bool HapticEnabled();         // "HapticEnabled", on; also switches haptics to match
    static void SetHapticEnabled(bool value);

    // ---- process-wide state (a new World starts them over) ----
    static engine::Ref<GameLoop> Instance();     // the last one that woke; empty when none is alive
    static engine::Ref<engine::Camera> MainCamera();
    static const std::optional<std::vector<int>>& UsableScenes();  // build indices; empty optional until built
    static constexpr int CurrentLevelCount = 12;
    static inline engine::ProcessStatic<bool> IsLastStagePlayed{false};
    static inline engine::ProcessStatic<int> CoinsCollectedInLevel{0};
    static inline engine::ProcessStatic<int> OtherCurrenciesCollectedInLevel{0};
    static inline engine::ProcessStatic<bool> Rewind{false};
    static inline engine::ProcessStatic<bool> DisableThemeByLevel{false};
    static inline engine::ProcessStatic<bool> PassWithoutUI{false};
    static inline engine::ProcessStatic<bool> isExtrasLoaded{false};

    // ---- scene order ----
    // The usable scene at sceneIndex modulo their count (negative indices wrap too); -1 when
    // there are none.
    static int GetSceneIndex(int sceneIndex);
    static int GetUsableSceneCount();
    static void LoadLevel();
    static void LoadSpecificLevel(int level);
    static void NextLevel();
    static void PreviousLevel();  // stays at level 1 at the bottom

    // ---- level and stage flow ----
    static void LevelBegin(const engine::Boxed& o = {});
    static void StageBegin(const engine::Boxed& o = {});
    static void LevelEnd(const engine::Boxed& payload = {});
    static void StageEnd(const engine::Boxed& o = {});
    static void StageFail(const engine::Boxed& o = {});
    static void LevelFail(const engine::Boxed& o = {});
    static void LevelRestart(const engine::Boxed& o = {});
    void LocalGameEnd();

    // ---- currencies and energy: events carry the stored totals ----
    static void AddCoin(int amount, bool invokeEvent);
    static void SpendCoin(int amount, bool invokeEvent);
    static void CollectCoin(const engine::Boxed& o = {});
    static void AddOtherCurrency(int amount, bool invokeEvent);
    static void SpendOtherCurrency(int amount, bool invokeEvent);
    static void CollectOtherCurrency(const engine::Boxed& o = {});
    static void AddEnergy(int amount, bool invokeEvent);
    static void SpendEnergy(int amount, bool invokeEvent);

    // ---- other ----
    static void SetSpeed();  // toggles the time scale between 1 and 3
    static void SetTheme(int theme);
    void ResetStatics();
    int GetTheme();
    void SetThemeByLevel();
    void CheckEventSystem();

    // ---- set in the scene ----
    std::vector<std::string> excludeLevels;
    bool dontLoadAutoLevel = false;
    bool useStages = false;
    engine::Ref<engine::Object> eventSystem;
    engine::PrefabRef attributionObject;
    engine::PrefabRef gaObject;
    engine::PrefabRef marketingObject;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    static void WakeServices();
    void InitUsableScenes();
    void RunOncePerProcess();
    engine::Routine RaiseLateUpdate();
};
