#pragma once
#include <vector>

namespace QZGameBase {

// Every bus event. Scenes store these as numbers, so a value never changes; the gaps are values
// no event uses.
enum class EventName : int {
    Undefined = -1,
    TouchBegin = 0,
    TouchHold = 1,
    TouchEnd = 2,
    CoinEarned = 3,
    CoinSpent = 4,
    CoinCollected = 5,
    LevelBegin = 6,
    LevelEnd = 7,
    LevelFail = 8,
    LevelRestart = 9,
    LevelSkip = 10,
    LevelPrevious = 11,
    StageBegin = 12,
    StageSuccess = 13,
    StageFail = 14,
    SettingsOpened = 15,
    SettingsClosed = 16,
    ShopOpened = 17,
    ShopClosed = 18,
    SceneChanged = 19,
    PlayerInputDecided = 20,
    PlayerInputActive = 21,
    PlayerDie = 22,
    PlayerWin = 23,
    OpponentWin = 24,
    ProgressCompleted = 25,
    VirtualCameraChange = 26,
    TapTimingDecisionComplete = 27,
    SuccessUIShow = 28,
    CharacterSet = 29,
    KoridorPass = 30,
    OtherCurrencyEarned = 31,
    OtherCurrencySpent = 32,
    OtherCurrencyCollected = 33,
    WrongSelection = 34,
    Dive = 35,
    Undive = 36,
    Fall = 37,
    Unfall = 38,
    PopularityFull = 39,
    CharacterCantSet = 40,
    PopularityNotFull = 41,
    HideSelectionSet = 43,
    Resurrect = 44,
    MultiplierSet = 52,
    SquidTimeEnd = 90,
    SquidKillHuman = 91,
    SquidGreenLight = 92,
    SquidRedLight = 93,
    CharacterSetDC = 94,
    ArcadeFail = 95,
    ArcadeBegin = 96,
    ArcadeEnd = 97,
    EnergyEarned = 98,
    EnergySpent = 99,
    AdShown_INTERSTITIAL = 100,
    AdRequest_INTERSTITIAL = 101,
    AdSuccess_INTERSTITIAL = 102,
    AdShown_REWARDED = 103,
    AdRequest_REWARDED = 104,
    AdSuccess_REWARDED = 105,
    AdFail_REWARDED = 106,
    LATE_UPDATE = 107,
    AdGameStop = 108,
    AdGameResume = 109,
};

// The member's name exactly as declared ("AdShown_INTERSTITIAL"); null for a value no member has.
const char* EventNameToString(EventName name);
inline bool IsDefined(EventName name) { return EventNameToString(name) != nullptr; }
// Every member, in value order, Undefined included.
const std::vector<EventName>& AllEventNames();

}  // namespace QZGameBase
