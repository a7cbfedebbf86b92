/*
 * Turns event values into names and lists them all, from one macro list that feeds the reflection
 * entry, the name switch and the vector of members. A new event has to be added both to the enum
 * and to this list, at its place in value order, since AllEventNames hands the members out in the
 * order written here.
 */
#include "framework/EventName.h"

#include "engine/core/Reflection.h"

// The one list of member names: the switch below makes the compiler check it against the enum.
#define QZ_EVENT_MEMBERS                                                                                     \
    Undefined, TouchBegin, TouchHold, TouchEnd, CoinEarned, CoinSpent, CoinCollected, LevelBegin, LevelEnd,  \
        LevelFail, LevelRestart, LevelSkip, LevelPrevious, StageBegin, StageSuccess, StageFail,              \
        SettingsOpened, SettingsClosed, ShopOpened, ShopClosed, SceneChanged, PlayerInputDecided,            \
        PlayerInputActive, PlayerDie, PlayerWin, OpponentWin, ProgressCompleted, VirtualCameraChange,        \
        TapTimingDecisionComplete, SuccessUIShow, CharacterSet, KoridorPass, OtherCurrencyEarned,            \
        OtherCurrencySpent, OtherCurrencyCollected, WrongSelection, Dive, Undive, Fall, Unfall,              \
        PopularityFull, CharacterCantSet, PopularityNotFull, HideSelectionSet, Resurrect, MultiplierSet,     \
        SquidTimeEnd, SquidKillHuman, SquidGreenLight, SquidRedLight, CharacterSetDC, ArcadeFail,            \
        ArcadeBegin, ArcadeEnd, EnergyEarned, EnergySpent, AdShown_INTERSTITIAL, AdRequest_INTERSTITIAL,     \
        AdSuccess_INTERSTITIAL, AdShown_REWARDED, AdRequest_REWARDED, AdSuccess_REWARDED, AdFail_REWARDED,   \
        LATE_UPDATE, AdGameStop, AdGameResume

namespace QZGameBase {

REFLECT_ENUM(EventName, QZ_EVENT_MEMBERS)

#define QZ_EVENT_CASE(m) \
    case EventName::m: return #m;

const char* EventNameToString(EventName name) {
    // There is no default case, so a compiler can warn of a member missing from the list, and a
    // member listed twice does not compile. A number without a member, such as 42, reaches the
    // null return.
    switch (name) { MIA_FOR_EACH(QZ_EVENT_CASE, QZ_EVENT_MEMBERS) }
    return nullptr;
}

#define QZ_EVENT_VALUE(m) EventName::m,

const std::vector<EventName>& AllEventNames() {
    // Built once, on first use, and shared by reference.
    static const std::vector<EventName> all{MIA_FOR_EACH(QZ_EVENT_VALUE, QZ_EVENT_MEMBERS)};
    return all;
}

}  // namespace QZGameBase
