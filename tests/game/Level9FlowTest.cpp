#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

namespace {
std::vector<std::string> AdRequests(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["type"] == "rewarded" && line["op"] == "request") out.push_back(line["placement"].get<std::string>());
    return out;
}

void OpenTheWardrobe(sim::Sim& game) { ASSERT_EQ(Do(game, "ready Level9.chat1 8"), ""); }

const char* kOutfits[] = {"Heroine/Outfits/Casual", "Heroine/Outfits/PartyDress", "Heroine/Outfits/Sparkly"};
}  // namespace

// Any outfit may be picked again and again; the done button passes the stage at the press, walks
// her off and the level ends when the curtain is black, loading level 10. A second tap on the
// button (or a late pick) counts for nothing.
TEST(Level9FlowTest, TheDoneButtonEndsTheLevelOnce) {
    sim::Sim game;
    Launch(game, 9);
    OpenTheWardrobe(game);
    EXPECT_TRUE(IsOn(kOutfits[0]));
    EXPECT_TRUE(IsOn("chat1/Lock1") && IsOn("chat1/Lock2"));
    EXPECT_FALSE(IsOn("DoneButton"));
    ASSERT_EQ(Do(game, "choose Level9.chat1 1"), "");
    game.StepSeconds(0.5);
    EXPECT_TRUE(IsOn("DoneButton"));
    EXPECT_TRUE(IsOn(kOutfits[0]));
    ASSERT_EQ(Do(game, "press DoneButton/Done"), "");
    game.Step(1);
    const double pressed = Now() - kFrame;
    Do(game, "press DoneButton/Done");  // refused or ignored; either way nothing more happens
    ASSERT_EQ(Do(game, "call Level9.SelectOutfit 1"), "");
    game.Step(1);
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{9001});
    ASSERT_EQ(Do(game, "until LevelEnd 3"), "");
    EXPECT_NEAR(*EventTime(game, "LevelEnd") - pressed, 0.75 + 0.5, 2 * kFrame);
    game.StepSeconds(2);
    EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
    EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
    EXPECT_TRUE(AdRequests(game).empty());
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level9", "Level10"}));
}

// A locked outfit asks for its "outfit_N" ad. Paid out: she wears it, its marker goes and the
// unlock is saved. Failed: nothing changes. In review mode it is worn at once without an ad and
// nothing is saved. An outfit unlocked in an earlier run shows no marker and needs no ad.
TEST(Level9FlowTest, LockedOutfitsAreUnlockedByARewardedAd) {
    struct Case {
        const char* name;
        int option;      // 2 or 3: the locked outfits 1 and 2
        const char* ad;  // the ad outcome
        bool review, savedBefore;
        bool worn, saved, asked;
    };
    const Case cases[] = {
        {"ad completes", 2, "complete", false, false, true, true, true},
        {"ad fails", 3, "fail", false, false, false, false, true},
        {"review mode", 2, "complete", true, false, true, false, false},
        {"unlocked before", 3, "fail", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        const int outfit = c.option - 1;
        const std::string key = "Outfit" + std::to_string(outfit);
        if (c.savedBefore) game.SetPref(key, "1");
        Launch(game, 9);
        OpenTheWardrobe(game);
        const std::string lock = "chat1/Lock" + std::to_string(outfit);
        EXPECT_EQ(IsOn(lock), !c.savedBefore);
        RemoteConfig::ReviewMode = c.review;  // after the remote settings have arrived
        ASSERT_EQ(Do(game, std::string("ad ") + c.ad), "");
        ASSERT_EQ(Do(game, "choose Level9.chat1 " + std::to_string(c.option)), "");
        game.StepSeconds(5);
        EXPECT_EQ(AdRequests(game), c.asked ? std::vector<std::string>{"outfit_" + std::to_string(outfit)}
                                            : std::vector<std::string>{});
        EXPECT_EQ(IsOn(kOutfits[outfit]), c.worn);
        EXPECT_EQ(IsOn(kOutfits[0]), !c.worn);
        EXPECT_EQ(IsOn("DoneButton"), c.worn);
        EXPECT_EQ(engine::Prefs::GetInt(key, 0) == 1, c.saved);
        EXPECT_EQ(IsOn(lock), !c.saved);
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
        // The box stays up for another pick.
        ASSERT_EQ(Do(game, "ready Level9.chat1 1"), "");
    }
}

// A scene without markers: saved unlocks are only logged, and picks are worn (nothing to wear
// on, nothing locked) without a crash; the level still begins its stage.
TEST(Level9FlowTest, MissingLockMarkersAreLoggedNotFollowed) {
    sim::Sim game;
    game.SetPref("Outfit1", "1");
    game.SetPref("Outfit2", "1");
    ASSERT_TRUE(game.LoadSceneNow(std::string(MIA_FIXTURES_DIR) + "/level9_no_locks.json"));
    game.StepSeconds(0.5);
    EXPECT_EQ(game.LogLines("has no lock marker").size(), 2u);
    EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{9001});
    for (int outfit : {0, 1, 2}) ASSERT_EQ(Do(game, "call Level9.SelectOutfit " + std::to_string(outfit)), "");
    ASSERT_EQ(Do(game, "call Level9.SelectionDone"), "");
    ASSERT_EQ(Do(game, "call Level9.SelectionDone"), "");
    game.StepSeconds(1);
    EXPECT_TRUE(AdRequests(game).empty());
    EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
}
