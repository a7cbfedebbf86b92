/*
 * Plays level ends and failures against the success screen prefab and checks what the player sees
 * and is paid. A test typically sets static game state, raises an event or calls the screen
 * directly, advances simulated time, then reads panels, texts and coins back. That state sits in
 * statics such as those of GameLoop, StageUI and SuccessUI, so it must be in place before the
 * event or call that uses it. Delays are pinned by checking shortly before and shortly after they
 * run out. Two tests build the game themselves: one plays a real level, the other has to look
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/RewindUI.h"
#include "game/ui/StageUI.h"
#include "game/ui/SuccessUI.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace successfail_test {

using engine::Boxed;
using QZGameBase::EventName;
using QZGameBase::Events;

// The success screen prefab in a fresh game, one frame after it started.
class EndScreens {
public:
    // The game member is already constructed when this body runs, so the prefab has a game to
    // start in. A failed load leaves ui null, which the payout test asserts on.
    EndScreens() {
        root = engine::InstantiatePrefab("SuccessScreen.json");
        ui = root ? root->GetComponent<SuccessUI>() : nullptr;
        game.Step();
    }
    // Paths start below the root, so they leave out the root's own name; null when nothing is
    // there.
    engine::Object* Find(const std::string& path) const {
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A path that leads to no object counts as inactive, and so does an object whose parent is
    // off.
    bool Active(const std::string& path) const { return Find(path) && Find(path)->activeInHierarchy(); }
    // The path must lead to an object with a Text, because neither lookup is checked.
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->text; }
    // Counts over the whole haptics history, so an expected 1 also means the pattern was not
    // played twice.
    int HapticsOf(engine::HapticPattern pattern) const {
        int n = 0;
        for (const auto& h : engine::Haptics::History()) n += h.pattern == pattern;
        return n;
    }

    sim::Sim game;
    engine::Object* root = nullptr;
    SuccessUI* ui = nullptr;
};

// The expected payouts fit collected coins times the larger of 1 and multiplier minus 1: 4 coins
// at x3 give 4 * 2 = 8, while x2 and x1 both give 4. Only a boxed int acts as a multiplier; a
// boxed 3.0f is shown and paid as x1.
TEST(SuccessFailTest, TheSuccessPanelPaysOutHalfASecondAfterTheEnd) {
    struct Case {
        const char* name;
        Boxed payload;
        int collected;
        const char* shown;
        int payout;
    };
    const Case cases[] = {
        {"no multiplier", Boxed(), 4, "x1", 4},
        {"x3", Boxed(3), 4, "x3", 8},
        {"x2 pays as x1", Boxed(2), 4, "x2", 4},
        {"a float is no multiplier", Boxed(3.0f), 4, "x1", 4},
        {"nothing collected", Boxed(), 0, "x1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndScreens s;
        ASSERT_NE(s.ui, nullptr);
        // Both values go in before the event. Starting from 10 coins shows that the payout is
        // added to the balance: the x3 case ends at 18.
        GameLoop::CoinsCollectedInLevel = c.collected;
        GameLoop::SetCoin(10);
        Events::InvokeEvent(EventName::LevelEnd, c.payload);
        EXPECT_TRUE(s.ui->levelEnd);
        EXPECT_EQ(s.TextOf("SuccessPanel/Multiplier"), c.shown);
        // The steps of 0.45 s and 0.1 s bracket the half-second delay: nothing is shown or paid at
        // 0.45 s, everything at 0.55 s.
        s.game.StepSeconds(0.45);
        EXPECT_FALSE(s.Active("SuccessPanel"));
        EXPECT_EQ(GameLoop::Coin(), 10);
        s.game.StepSeconds(0.1);
        EXPECT_TRUE(s.Active("SuccessPanel")) << "the panel shows even without coins";
        EXPECT_EQ(GameLoop::Coin(), 10 + c.payout);
        EXPECT_FALSE(s.game.SawEvent("CoinEarned")) << "the payout is credited quietly";
        EXPECT_EQ(s.game.Events("SuccessUIShow").size(), 1u);
        EXPECT_EQ(s.HapticsOf(engine::HapticPattern::Success), 1);
        // The panel must take input as soon as it shows; full opacity is required only 0.3 s
        // later, which leaves room for a fade.
        auto* group = s.Find("SuccessPanel")->GetComponent<engine::CanvasGroup>();
        EXPECT_TRUE(group->interactable && group->blocksRaycasts);
        s.game.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(s.Find("SuccessPanel/GetMore")->GetComponent<engine::Button>()->interactable);
    }
}

TEST(SuccessFailTest, PassingWithoutTheInterfaceShowsAndPaysNothing) {
    EndScreens s;
    GameLoop::PassWithoutUI = true;
    GameLoop::CoinsCollectedInLevel = 5;
    Events::InvokeEvent(EventName::LevelEnd);
    Events::InvokeEvent(EventName::LevelFail);
    // One second is twice the normal delay, so a panel that was merely late would be caught. The
    // end itself is still recorded in levelEnd.
    s.game.StepSeconds(1.0);
    EXPECT_TRUE(s.ui->levelEnd);
    EXPECT_FALSE(s.Active("SuccessPanel"));
    EXPECT_FALSE(s.Active("FailScreen"));
    EXPECT_EQ(GameLoop::Coin(), 0);
    EXPECT_FALSE(s.game.SawEvent("SuccessUIShow"));
}

// A rewind needs a passed stage, review mode off and no skip by the scene. Each refused case
// breaks one of these conditions, and Restart must then show in place of the offer.
TEST(SuccessFailTest, TheFailPanelOffersARewindOnlyAfterAPassedStage) {
    struct Case {
        const char* name;
        int passed;
        bool reviewMode, skip;
        bool offered;
    };
    const Case cases[] = {
        {"before any stage success", 0, false, false, false},
        {"after a stage success", 1, false, false, true},
        {"in review mode", 1, true, false, false},
        {"skipped by the scene", 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndScreens s;
        // These three switches decide the offer, so they are set before the failure is raised.
        StageUI::CurrentStage = c.passed;
        RemoteConfig::ReviewMode = c.reviewMode;
        RewindUI::SkipRewind(c.skip);
        Events::InvokeEvent(EventName::LevelFail);
        s.game.StepSeconds(0.45);
        EXPECT_FALSE(s.Active("FailScreen"));
        s.game.StepSeconds(0.1);
        ASSERT_TRUE(s.Active("FailScreen"));
        EXPECT_EQ(s.HapticsOf(engine::HapticPattern::Failure), 1);
        s.game.Step(2);
        EXPECT_EQ(s.Active("FailScreen/Rewind"), c.offered);
        EXPECT_EQ(s.Active("FailScreen/Restart"), !c.offered) << "restart at once when there is nothing to rewind to";
        // The rest follows the countdown, which exists only where a rewind was offered.
        if (!c.offered) continue;

        auto* fill = s.Find("FailScreen/Rewind/Fill")->GetComponent<engine::Image>();
        EXPECT_EQ(s.TextOf("FailScreen/Rewind/Count"), "3");
        s.game.StepSeconds(1.0);
        EXPECT_EQ(s.TextOf("FailScreen/Rewind/Count"), "2");
        // The fill loses a third per second, so it should be near 0.667 after one second. The 0.03
        // tolerance equals 0.09 s of the three-second countdown and absorbs the frames stepped
        // before this point.
        EXPECT_NEAR(fill->fillAmount, 1.0f - 1.0f / 3.0f, 0.03f);
        EXPECT_FALSE(s.Active("FailScreen/Rewind/NoThanks"));
        s.game.StepSeconds(0.3);
        EXPECT_TRUE(s.Active("FailScreen/Rewind/NoThanks")) << "the decline button comes after 1.25 s";
        s.game.StepSeconds(1.0);
        EXPECT_EQ(s.TextOf("FailScreen/Rewind/Count"), "1");
        EXPECT_FALSE(s.Active("FailScreen/Restart"));
        // The steps since the count read 3 now add up to 1.0 + 0.3 + 1.0 + 0.75 = 3.05 s, just
        // past the end of the countdown, when Restart takes the place of the offer.
        s.game.StepSeconds(0.75);
        EXPECT_FALSE(s.Active("FailScreen/Rewind"));
        EXPECT_TRUE(s.Active("FailScreen/Restart"));
    }
}

// The bonus is the band's base amount times coinMultiplyForTiming. At 10 degrees the label says x4
// and the base is 300, so a factor of 2 gives 600. The side does not matter: 5 and -5 land in the
// same band.
TEST(SuccessFailTest, TheNeedlePicksTheBonus) {
    struct Case {
        float z;
        const char* label;
        int bonus;
    };
    const Case cases[] = {{5, "GET x5", 800}, {-5, "GET x5", 800}, {10, "GET x4", 600}, {15, "GET x3", 400}, {25, "GET x2", 200}, {180, "GET x2", 200}};
    EndScreens s;
    s.ui->coinMultiplyForTiming = 2;
    Events::InvokeEvent(EventName::LevelEnd);
    // The panel has to be up before the needle is held, since killing its tweens earlier would
    // miss a swing that starts later.
    s.game.StepSeconds(0.6);
    engine::Transform& needle = s.Find("SuccessPanel/Bar/Needle")->transform();
    engine::Tweens::KillTarget(&needle);  // hold the needle still at each angle
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        needle.SetLocalEulerAngles({0, 0, c.z});
        // The label is refreshed by a frame, not by turning the needle.
        s.game.Step();
        EXPECT_EQ(s.TextOf("SuccessPanel/GetMore/Label"), c.label);
        // Calling the reward handler directly skips the ad. Each call replaces the waiting amount
        // instead of adding to it, so one screen can serve all the angles.
        s.ui->GetRewarded(0);
        EXPECT_EQ(s.ui->rewardedWaitingCoin, c.bonus);
    }
    EXPECT_FALSE(s.Find("SuccessPanel/GetMore")->GetComponent<engine::Button>()->interactable);
    // Five frames land inside the pulse, where the bar is larger than normal; 0.4 s later it must
    // be back at its own size.
    s.game.Step(5);
    EXPECT_GT(s.Find("SuccessPanel/Bar")->transform().localScale.x, 1.0f) << "the bar pulses";
    s.game.StepSeconds(0.4);
    EXPECT_NEAR(s.Find("SuccessPanel/Bar")->transform().localScale.x, 1.0f, 1e-4f);
}

// In a level: the needle swings across the bands, the label follows it, and the press takes
// the band the needle stood in; the bonus is paid when the ad completes, and a failed ad leaves
// the button usable.
TEST(SuccessFailTest, TheNeedleSwingsAndThePressPaysItsBand) {
    for (const char* outcome : {"complete", "fail"}) {
        SCOPED_TRACE(outcome);
        sim::Sim game;
        // The ad outcome and the saved level are set before the scene loads, so the level starts
        // with them.
        game.settings.ads = outcome;
        game.SetPref("CurrentLevel", "1");
        ASSERT_TRUE(game.LoadSceneNow("Level1"));
        game.StepSeconds(0.2);
        GameLoop::LevelEnd(Boxed());
        game.StepSeconds(0.8);
        SuccessUI* ui = engine::Object::FindObjectOfType<SuccessUI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->tapTimingIndicator && ui->getText);
        // The extremes start at the opposite ends of the range, so the first sample replaces both.
        float least = 180, most = -180;
        for (int frame = 0; frame < 90; ++frame) {
            game.Step();
            float z = ui->tapTimingIndicator->localEulerAngles().z;
            // Euler angles read back as 0 to 360, so a needle at 350 is folded to -10 before the
            // two sides are compared.
            if (z > 180) z -= 360;
            least = std::min(least, z);
            most = std::max(most, z);
            EXPECT_EQ(ui->getText->text, "GET x" + std::to_string(SuccessUI::BonusMultiplier(std::fabs(z))));
        }
        EXPECT_LT(least, -19.5f);
        EXPECT_GT(most, 19.5f);

        // The balance is read before the press, so the check below measures the bonus alone.
        const int coins = GameLoop::Coin();
        std::string error;
        auto press = sim::ParseScript("press SuccessScreen/SuccessPanel/GetMore", &error);
        ASSERT_TRUE(press) << error;
        ASSERT_EQ(sim::RunScript(game, *press), "");
        const float pressedAt = ui->NeedleAngle();  // stopped by the click
        const int band = SuccessUI::BonusBase(pressedAt);
        const bool paid = std::string(outcome) == "complete";
        game.StepSeconds(0.5);  // under the ad the needle stays; after a failed one it swings again
        // Compares two truths: after a completed ad the angle must be unchanged, after a failed
        // one it must have moved.
        EXPECT_EQ(ui->NeedleAngle() == pressedAt, paid);
        // An ad can hold the game at time scale 0, so the payout is read only once time runs
        // again, plus two frames for it to arrive.
        game.RunUntil([] { return engine::Time::timeScale != 0; }, 5);
        game.Step(2);
        EXPECT_EQ(GameLoop::Coin(), coins + (paid ? band * ui->coinMultiplyForTiming : 0));
        EXPECT_EQ(ui->getMoreBtn->interactable, !paid);
    }
}

TEST(SuccessFailTest, TheSafetyCoverFollowsTheAdsStopAndResume) {
    EndScreens s;
    // No frame is stepped after either event, so the cover has to switch inside the event call
    // itself.
    Events::InvokeEvent(EventName::AdGameStop);
    EXPECT_TRUE(s.Active("AdSafety"));
    EXPECT_EQ(s.Find("AdSafety")->transform().GetSiblingIndex(), s.root->transform().childCount() - 1) << "drawn over the rest";
    Events::InvokeEvent(EventName::AdGameResume);
    EXPECT_FALSE(s.Active("AdSafety"));
}

TEST(SuccessFailTest, OneFrameAfterTheStartTheLoadedLevelIsKnownAndTheRewindFlagIsCleared) {
    // EndScreens is not used here because its constructor already steps a frame, and the flag must
    // be seen still set before that.
    sim::Sim game;
    GameLoop::SetLevel(4);
    GameLoop::Rewind = true;
    engine::InstantiatePrefab("SuccessScreen.json");
    EXPECT_TRUE(*GameLoop::Rewind) << "level scripts read it as they wake and start";
    game.Step(2);
    EXPECT_FALSE(*GameLoop::Rewind);
    EXPECT_EQ(*SuccessUI::CurrentLoadedLevel, 4);
}

TEST(SuccessFailTest, RestartReplaysTheStageRowsLevel) {
    EndScreens s;
    // The counter says 9 and the stage row 7, so the result shows which of the two Restart
    // follows.
    GameLoop::SetLevel(9);
    StageUI::CurrentLevel = 7;
    s.ui->Restart();
    EXPECT_EQ(GameLoop::Level(), 7);
    StageUI::CurrentLevel = 0;  // no row set up in this process: the level setter keeps 1
    // The loaded level is set to 5 to show that Restart does not fall back on it when the row is
    // empty.
    SuccessUI::CurrentLoadedLevel = 5;
    s.ui->Restart();
    EXPECT_EQ(GameLoop::Level(), 1);
}

TEST(SuccessFailTest, AWatchedRewindAdReplaysTheLoadedLevelWithOneMoreEnergy) {
    for (auto outcome : {engine::AdOutcome::Complete, engine::AdOutcome::Fail}) {
        const bool earned = outcome == engine::AdOutcome::Complete;
        SCOPED_TRACE(earned ? "earned" : "failed");
        EndScreens s;
        engine::Object::Create("QZ Extensions")->AddComponent<Ads>();
        SuccessUI::CurrentLoadedLevel = 6;
        StageUI::CurrentStage = 1;
        GameLoop::SetEnergy(3);
        GameLoop::SetLevel(7);  // a level whose end already moved the counter on
        engine::AdMediation::SetOutcome(outcome);
        s.ui->Rewind();
        // The rewind flag is the signal that the reward arrived. With a failed ad it stays false,
        // the run uses up its 10 seconds and done() is false.
        auto r = s.game.RunUntil([] { return *GameLoop::Rewind; }, 10.0);
        EXPECT_EQ(r.done(), earned);
        EXPECT_EQ(GameLoop::Energy(), earned ? 4 : 3);
        // An earned rewind goes back to the loaded level 6 and lifts energy from 3 to 4; a failed
        // ad leaves 7 and 3 alone.
        EXPECT_EQ(GameLoop::Level(), earned ? 6 : 7);
        EXPECT_EQ(s.game.Events("EnergyEarned").size(), earned ? 1u : 0u);
    }
}

}  // namespace successfail_test
