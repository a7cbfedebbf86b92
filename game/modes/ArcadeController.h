#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/DeviceClock.h"
#include "framework/ScriptBase.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class SimpleCanvasGroupFade;
class SimpleTween;

// The arcade room: a player out of energy plays short games on top of it to win energy back,
// watches an ad for energy, or waits out the refill timer; with energy again she continues the
// story. The games are scenes loaded on top of the room; each ends with ArcadeEnd or ArcadeFail.
class ArcadeController : public QZGameBase::ScriptBase {
public:
    // ---- set in the scene ----
    engine::Ref<engine::Object> arcadeCam;
    engine::Ref<engine::Object> deactivateObj1;  // the room's own layer, faded out while a game runs
    std::vector<engine::Ref<SimpleCanvasGroupFade>> simpleCanvasGroupFadeList;
    engine::Ref<engine::Object> arcadeDefScreen;
    engine::Ref<engine::Object> continueButton;
    engine::Ref<engine::Object> watchAdButton;
    engine::Ref<engine::Object> playArcadeButton;
    engine::Ref<SimpleTween> playArcadeTween;
    engine::Ref<engine::Object> insertText;
    engine::Ref<engine::Object> energyWait;
    engine::Ref<engine::Image> energyWaitFill;
    engine::Ref<engine::Text> waitTimerText;
    int arcadeLevelCount = 7;

    std::string loadedScene;

    static constexpr const char* kArcadeLevelKey = "ArcadeLevel";
    static constexpr const char* kEnergyTimeKey = "EnergyTime";
    static constexpr const char* kTimerActiveKey = "EnergyTimerActive";
    static constexpr const char* kRefillPlacement = "energy_fill";
    static constexpr const char* kLeavePlacement = "arcade_end";

    static int ArcadeLevel();
    static void SetArcadeLevel(int value);
    static std::string NextEnergyTime();
    static bool EnergyTimerActive();

    // The energy a win with multiplier `current` pays: current × EnergyMaxOnPlay / 5, to the
    // nearest whole number, halves to the even one.
    static int GetRewardMultiplier(int current);
    // The game played as the (n+1)th, for an arcade type and a count of dress-code runs.
    static std::string GameFor(int n, int arcadeType, int runCount);
    // "HH:mm:ss" read as the occurrence of that time nearest to `now`; nothing for other text.
    static std::optional<engine::DateTime> NearestTimeOfDay(const std::string& text, const engine::DateTime& now);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // ---- buttons ----
    void PlayArcade();
    void WatchAdToFill();
    void Continue();

    // ---- bus ----
    void ArcadeCompleted(const engine::Boxed& payload);
    void ArcadeFail(const engine::Boxed& payload);

private:
    static bool TimerMode();
    void SetButtons();
    void SetEnergyTimer();
    void ScheduleRefillNotification();
    void ShowTimer(double secondsLeft);
    void FadeRoomIn();
    engine::Routine RoomStart();
    engine::Routine Blink();
    engine::Routine StartGame();
    engine::Routine EndGame(bool won, int multiplier);
    engine::Routine LoadLevelNextFrame();

    std::optional<engine::DateTime> nextEnergyTime;
    bool gameRunning = false;  // from the play press until the game's scene is gone
    bool gameEnding = false;
};
