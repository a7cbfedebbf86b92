/*
 * Runs the arcade room as a set of routines and event handlers around the player's energy.
 * RoomStart sets up the buttons and, in timer mode, either moves straight on to the story or
 * restores the refill wait that Update counts down. Outside timer mode PlayArcade leads to
 * StartGame, which loads a game scene over the room, and the game's end event leads to EndGame,
 * which pays out, unloads the scene and brings the room back. gameRunning, gameEnding and
 * loadedScene keep one game and one result at a time. SetButtons has to run after a change of
 * energy, because it reads the current amount.
 */
#include "game/modes/ArcadeController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TimeControl.h"
#include "game/characters/WaypointFollower.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"
#include "game/shell/Notifications.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"

using QZGameBase::EventName;

namespace {
constexpr const char* kRefillTitle = "Your energy is filled!";
constexpr const char* kRefillBody = "Comeback and continue to story";

// Gives null both for an empty reference and for an object without a canvas group, so callers need
// a single check.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The running fade on the group is killed first. A game that ends quickly asks for the fade in
// while the fade out may still be going, and two tweens would pull the same alpha in opposite
// directions.
void FadeGroup(const engine::Ref<engine::Object>& object, float alpha, float seconds) {
    if (engine::CanvasGroup* group = GroupOf(object)) {
        engine::Tweens::KillTarget(group);
        engine::Tweens::Fade(*group, alpha, seconds);
    }
}
}  // namespace

// Levels count from 1 and a new player starts at 1; StartGame subtracts 1 before it calls GameFor,
// which counts from 0.
int ArcadeController::ArcadeLevel() { return engine::Prefs::GetInt(kArcadeLevelKey, 1); }
void ArcadeController::SetArcadeLevel(int value) { engine::Prefs::SetInt(kArcadeLevelKey, value); }
std::string ArcadeController::NextEnergyTime() { return engine::Prefs::GetString(kEnergyTimeKey, ""); }
bool ArcadeController::EnergyTimerActive() { return engine::Prefs::GetInt(kTimerActiveKey, 0) == 1; }

// A multiplier of 5 pays exactly EnergyMaxOnPlay and smaller ones pay a share of it: with a
// setting of 4, a multiplier of 2 gives 1.6, so 2 energy. A small share can round down to nothing:
// 1 × 2 / 5 is 0.4, which pays 0.
int ArcadeController::GetRewardMultiplier(int current) {
    const float energy = static_cast<float>(current) * static_cast<float>(*RemoteConfig::EnergyMaxOnPlay) / 5.0f;
    return static_cast<int>(std::nearbyint(energy));
}

std::string ArcadeController::GameFor(int n, int arcadeType, int runCount) {
    // Both values are clamped so that the remainders below never see a negative index or a divisor
    // of zero.
    if (n < 0) n = 0;
    if (runCount < 1) runCount = 1;
    // With 7 runs, n = 6 gives Arcade7 and n = 7 starts again at Arcade1.
    if (arcadeType == 0) return "Arcade" + std::to_string(n % runCount + 1);
    // Two games of LevelSQ1, then one of LevelSQ2, and so on.
    if (arcadeType == 1) return n % 3 == 2 ? "LevelSQ2" : "LevelSQ1";
    // The mixed rotation: squid games between the runs. Runs the room does not have drop out and
    // runs beyond the seventh join at the end, so every count wraps round the games there are.
    static const char* const kSlots[] = {"LevelSQ1", "Arcade1", "Arcade2", "Arcade3", "LevelSQ2", "Arcade4",
                                         "Arcade5",  "LevelSQ1", "Arcade6", "Arcade7", "LevelSQ2"};
    std::vector<std::string> rotation;
    for (const char* slot : kSlots) {
        const std::string name = slot;
        // The prefix test must come first: std::stoi throws on the tail of a name such as
        // LevelSQ1, which does not start with a digit.
        if (name.rfind("Arcade", 0) == 0 && std::stoi(name.substr(6)) > runCount) continue;
        rotation.push_back(name);
    }
    // With 9 runs this appends Arcade8 and Arcade9, making 13 entries.
    for (int run = 8; run <= runCount; ++run) rotation.push_back("Arcade" + std::to_string(run));
    // The squid games are never dropped, so the list is not empty and the remainder is valid. With
    // 3 runs, 7 entries are left and n = 7 is the first one again.
    return rotation[static_cast<size_t>(n) % rotation.size()];
}

// The stored text has no date, so the same clock time a day earlier and a day later are tried too.
// At 23:50, "00:10:00" on the current date lies 23 h 40 min back, while tomorrow's is 20 minutes
// ahead and is chosen.
std::optional<engine::DateTime> ArcadeController::NearestTimeOfDay(const std::string& text,
                                                                   const engine::DateTime& now) {
    auto today = engine::DateTime::ParseTimeOfDay(text, now);
    if (!today) return std::nullopt;
    engine::DateTime best = *today;
    for (double shift : {-86400.0, 86400.0}) {
        const engine::DateTime other = today->AddSeconds(shift);
        if (std::abs(other.SecondsSince(now)) < std::abs(best.SecondsSince(now))) best = other;
    }
    return best;
}

// Type -1 replaces the games with the refill timer. The setting is read afresh on each call, so
// the mode can change while the room is open.
bool ArcadeController::TimerMode() { return *RemoteConfig::ArcadeType == -1; }

void ArcadeController::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::ArcadeEnd, BUS_LISTENER(ArcadeCompleted));
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(ArcadeFail));
}

void ArcadeController::Start() { StartRoutine(RoomStart()); }

// In timer mode a player who still has energy does not stay in the room: Continue is called for
// her. Otherwise the saved wait is picked up again, so leaving and returning does not restart it.
engine::Routine ArcadeController::RoomStart() {
    SetButtons();
    StartRoutine(Blink());
    if (!TimerMode()) co_return;
    if (GameLoop::Energy() > 0) {
        Continue();
        co_return;
    }
    if (NextEnergyTime().empty()) SetEnergyTimer();
    const engine::DateTime now = engine::DeviceClock::Now();
    nextEnergyTime = NearestTimeOfDay(NextEnergyTime(), now);
    // After this line nextEnergyTime holds a value, which the dereference below relies on. A
    // cleared flag means the stored time belongs to a wait that has already been paid out.
    if (!nextEnergyTime || !EnergyTimerActive()) SetEnergyTimer();
    // A stored moment more than one whole wait ahead is not this timer's: start afresh.
    const double wait = *RemoteConfig::EnergyWaitMinutes * 60.0;
    if (nextEnergyTime->SecondsSince(now) > wait) SetEnergyTimer();
    co_await engine::EndOfFrame();
    // At a launch straight into the room the reminder service starts after the room and clears
    // what was scheduled before it: wait for it.
    co_await engine::WaitUntil([] {
        Notifications* n = Notifications::Instance->Get();
        return n && n->isReady;
    });
    ScheduleRefillNotification();
}

// Keeps the full moment in memory but saves only its time of day, which RoomStart turns back into
// a moment with NearestTimeOfDay. The time and its flag are written within one batch.
void ArcadeController::SetEnergyTimer() {
    nextEnergyTime = engine::DeviceClock::Now().AddSeconds(*RemoteConfig::EnergyWaitMinutes * 60.0);
    engine::Prefs::Batch save;
    engine::Prefs::SetString(kEnergyTimeKey, nextEnergyTime->FormatTimeOfDay());
    engine::Prefs::SetInt(kTimerActiveKey, 1);
}

void ArcadeController::ScheduleRefillNotification() {
    Notifications* notifications = Notifications::Instance->Get();
    if (!notifications || !nextEnergyTime) return;
    // Never in the past: a refill already due is announced at once.
    const double left = nextEnergyTime->SecondsSince(engine::DeviceClock::Now());
    const int s = left > 0 ? static_cast<int>(left) : 0;
    // Hours, minutes and seconds are passed separately: 3725 seconds left become 1, 2 and 5.
    notifications->SetNotification(kRefillTitle, kRefillBody, s / 3600, (s % 3600) / 60, s % 60);
}

// Counts down only in timer mode with no energy left. A refill that came due while the player was
// away shows here as zero or negative time and is paid on the first update that sees it.
void ArcadeController::Update() {
    if (!TimerMode() || GameLoop::Energy() > 0) return;
    // Switched to the timer while the room was open: the wait starts now, it is not already over.
    if (!nextEnergyTime) {
        SetEnergyTimer();
        ScheduleRefillNotification();
        SetButtons();
    }
    double left = nextEnergyTime->SecondsSince(engine::DeviceClock::Now());
    if (left <= 0) {
        engine::Prefs::Batch save;
        GameLoop::AddEnergy(*RemoteConfig::EnergyCapacity, true);
        // The cleared flag makes the next RoomStart with no energy begin a new wait instead of
        // reading the finished one.
        engine::Prefs::SetInt(kTimerActiveKey, 0);
        SetButtons();
        left = 0;
    }
    ShowTimer(left);
}

void ArcadeController::ShowTimer(double secondsLeft) {
    const double wait = *RemoteConfig::EnergyWaitMinutes * 60.0;
    // The fill is the share of the wait still to go, so it shrinks towards 0. A configured wait of
    // zero gives an empty fill instead of a division by zero.
    if (energyWaitFill) energyWaitFill->fillAmount = wait > 0 ? static_cast<float>(secondsLeft / wait) : 0.0f;
    if (waitTimerText) {
        // Fractions of a second are cut off and minutes do not roll over into hours: 125.8 seconds
        // show as 2:05, 3900 as 65:00.
        const int whole = static_cast<int>(secondsLeft);
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
        waitTimerText->text = text;
    }
}

void ArcadeController::SetButtons() {
    const bool empty = GameLoop::Energy() <= 0;
    if (watchAdButton) watchAdButton->SetActive(empty);
    if (continueButton) continueButton->SetActive(!empty);
    if (playArcadeTween) {
        playArcadeTween->SetEnabled(empty);
        // Disabling the component is followed by killing the tween on its transform, so that one
        // already under way does not go on moving the button.
        if (!empty) engine::Tweens::KillTarget(&playArcadeTween->transform());
    }
    if (playArcadeButton) playArcadeButton->SetActive(!TimerMode());
    if (energyWait) energyWait->SetActive(TimerMode());
}

// One blink takes 0.95 seconds: 0.75 fully visible, then 0.1 out and 0.1 back. The group can be
// destroyed during any of the waits, so the reference is tested again after each one before it is
// used.
engine::Routine ArcadeController::Blink() {
    engine::CanvasGroup* group = GroupOf(insertText);
    if (!group) co_return;
    engine::Ref<engine::CanvasGroup> ref(group);
    while (ref) {
        co_await engine::WaitSeconds(0.75f);
        if (!ref) co_return;
        engine::Tweens::Fade(*ref, 0.0f, 0.1f);
        co_await engine::WaitSeconds(0.1f);
        if (!ref) co_return;
        engine::Tweens::Fade(*ref, 1.0f, 0.1f);
        co_await engine::WaitSeconds(0.1f);
    }
}

void ArcadeController::PlayArcade() {
    // One game at a time: a second press while one runs does nothing.
    if (gameRunning) return;
    gameRunning = true;
    // Cleared here and not at the end of EndGame, so a late end event from the last game stays
    // ignored.
    gameEnding = false;
    StartRoutine(StartGame());
}

engine::Routine ArcadeController::StartGame() {
    *QZGameBase::WaypointFollower::PointIndex = 0;
    for (const auto& fade : simpleCanvasGroupFadeList) {
        if (!fade) continue;
        fade->SimpleFadeTo0(0.25f);
        // Stops the room's groups from catching presses at once, while they are still fading out.
        if (auto* group = fade->gameObject().GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
    }
    if (arcadeCam) arcadeCam->SetActive(true);
    FadeGroup(deactivateObj1, 0.0f, 1.0f);
    co_await engine::WaitSeconds(0.75f);
    // From here until EndGame clears it, loadedScene marks a game whose end events count; earlier
    // ones are dropped. The level rises only on a win, so after a loss the same game is picked
    // again, as long as the settings stay the same.
    loadedScene = GameFor(ArcadeLevel() - 1, *RemoteConfig::ArcadeType, arcadeLevelCount);
    engine::SceneManager::LoadSceneAdditive(loadedScene);
    if (arcadeDefScreen) arcadeDefScreen->SetActive(false);
}

// The first end event decides the result, since gameEnding shuts out a second win or a fail that
// follows. A payload that is not an integer counts as multiplier 1.
void ArcadeController::ArcadeCompleted(const engine::Boxed& payload) {
    if (loadedScene.empty() || gameEnding) return;
    gameEnding = true;
    StartRoutine(EndGame(true, payload.IsInt() ? payload.AsInt() : 1));
}

void ArcadeController::ArcadeFail(const engine::Boxed&) {
    if (loadedScene.empty() || gameEnding) return;
    gameEnding = true;
    StartRoutine(EndGame(false, 0));
}

void ArcadeController::FadeRoomIn() {
    FadeGroup(deactivateObj1, 1.0f, 1.0f);
    for (const auto& fade : simpleCanvasGroupFadeList)
        if (fade) fade->SimpleFadeTo1Fixed(1.0f);
}

engine::Routine ArcadeController::EndGame(bool won, int multiplier) {
    // A game that ended in slow motion leaves the room at normal speed.
    QZGameBase::TimeControl::SetImmediately(1, false);
    if (arcadeCam) arcadeCam->SetActive(false);
    // The level is saved before the first wait, so the win counts even if the room closes during
    // the fade.
    if (won) SetArcadeLevel(ArcadeLevel() + 1);
    FadeRoomIn();
    // Matches the one second fade of FadeRoomIn, so the room is back in view before the energy is
    // added and the scene goes.
    co_await engine::WaitSeconds(1);
    if (won) GameLoop::AddEnergy(GetRewardMultiplier(multiplier), true);
    auto unload = engine::SceneManager::UnloadSceneAsync(loadedScene);
    while (unload && !unload->isDone) co_await engine::NextFrame();
    // The game's scene stayed loaded through the wait and the unload and could have changed the
    // time scale again, so normal speed is set once more.
    QZGameBase::TimeControl::SetImmediately(1, false);
    loadedScene.clear();
    // Released only after the unload is done, so a new game cannot be loaded over the old one.
    gameRunning = false;
    SetButtons();
    co_await engine::WaitSeconds(0.25f);
    if (arcadeDefScreen) arcadeDefScreen->SetActive(true);
}

// Only a rewarded ad changes anything. In timer mode it fills in the whole EnergyCapacity and ends
// the wait; otherwise it adds EnergyReward.
void ArcadeController::WatchAdToFill() {
    Ads::ShowRewardedAd(kRefillPlacement, Ads::AdCallback(this, [this](bool rewarded) {
                            if (!rewarded) return;
                            engine::Prefs::Batch save;  // the energy bought and the timer's end: one save
                            if (TimerMode()) {
                                GameLoop::AddEnergy(*RemoteConfig::EnergyCapacity, true);
                                // The timer is over: a later visit waits afresh, it does not refill.
                                engine::Prefs::SetInt(kTimerActiveKey, 0);
                                engine::Prefs::SetString(kEnergyTimeKey, "");
                                ShowTimer(0);
                            } else {
                                GameLoop::AddEnergy(*RemoteConfig::EnergyReward, true);
                            }
                            SetButtons();
                        }));
}

// No callback is given to the ad, so the story level loads whatever comes of it, one frame later.
void ArcadeController::Continue() {
    Ads::ShowInterstitialAd(kLeavePlacement, nullptr);
    StartRoutine(LoadLevelNextFrame());
}

engine::Routine ArcadeController::LoadLevelNextFrame() {
    co_await engine::NextFrame();
    GameLoop::LoadLevel();
}

// The references listed as optional are tested for null wherever the code uses them; keep that up
// when adding one.
REFLECT(ArcadeController, BASE(QZGameBase::ScriptBase),
        FIELDS(arcadeCam, deactivateObj1, simpleCanvasGroupFadeList, arcadeDefScreen, continueButton, watchAdButton,
               playArcadeButton, playArcadeTween, insertText, energyWait, energyWaitFill, waitTimerText,
               arcadeLevelCount),
        OPTIONAL(arcadeCam, deactivateObj1, arcadeDefScreen, continueButton, watchAdButton, playArcadeButton,
                 playArcadeTween, insertText, energyWait, energyWaitFill, waitTimerText),
        METHODS(PlayArcade, WatchAdToFill, Continue, ArcadeCompleted, ArcadeFail))
