#include <gtest/gtest.h>

#include "game/characters/RandomAnimationStart.h"
#include "game/levels/series1/Level14.h"
#include "game/shell/GameLoop.h"
#include "game/ui/StageUI.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

constexpr const char* kComeback = "tests/fixtures/Level14Comeback.json";

struct Press {
    const char* box;
    int option;
};

// Plays the presses in order; returns the game time of the last one.
double PlayPresses(sim::Sim& game, const std::vector<Press>& presses) {
    double at = 0;
    for (const Press& p : presses) at = flow::Press(game, "Level14", p.box, p.option, 40);
    return at;
}

// The comeback story's scene, opened on its own (as a retry would open it when `failedStage` is
// set).
void OpenComeback(sim::Sim& game, std::optional<int> failedStage = std::nullopt) {
    if (failedStage) {
        GameLoop::Rewind = true;
        StageUI::CurrentStage = *failedStage;
    }
    ASSERT_TRUE(game.LoadSceneNow(kComeback));
    ASSERT_EQ(flow::Do(game, "until LevelBegin 2"), "");
}

}  // namespace

// The trip story's ways with their timings after the last press: refusing the stop crashes the
// car (4.26 s, stage 0, no rewind); leaving him crashes the girls' car (5.4 s); running from the
// bear gets her caught (1.5 s); playing dead passes 5 s later and the police call passes 2 s
// after the press and ends the level 8.25 s after it. A new run clears both flags of an
// earlier retry first.
TEST(Level14FlowTest, EveryWayOfTheTripEndsAsItShould) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::vector<std::string> flow;
        double endAfter;
        bool rewindOffered;
    };
    const Case cases[] = {
        {"no stop", {{"chat1", 2}}, {"StageBegin 14001", "StageFail 14001", "LevelFail"}, 4.26, false},
        {"leave him",
         {{"chat1", 1}, {"chat2", 2}},
         {"StageBegin 14001", "StageSuccess 14001", "StageBegin 14002", "StageFail 14002", "LevelFail"}, 5.4, true},
        {"run from the bear",
         {{"chat1", 1}, {"chat2", 1}, {"chat3", 1}},
         {"StageBegin 14001", "StageSuccess 14001", "StageBegin 14002", "StageSuccess 14002", "StageBegin 14003",
          "StageFail 14003", "LevelFail"},
         1.5, true},
        {"play dead, call the police",
         {{"chat1", 1}, {"chat2", 1}, {"chat3", 2}, {"chat4", 1}},
         {"StageBegin 14001", "StageSuccess 14001", "StageBegin 14002", "StageSuccess 14002", "StageBegin 14003",
          "StageSuccess 14003", "StageBegin 14004", "StageSuccess 14004", "LevelEnd"},
         8.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        // Left over from an earlier retry in this process.
        Level14::bearCatch = true;
        Level14::dontIncreaseStageOnSearch = true;
        flow::Launch(game, 14);
        const double pressed = PlayPresses(game, c.presses);
        const bool success = c.flow.back() == "LevelEnd";
        ASSERT_EQ(flow::Do(game, success ? "until LevelEnd 15" : "until LevelFail 15"), "");
        EXPECT_NEAR(*game.FirstEventTime(success ? "LevelEnd" : "LevelFail") - pressed, c.endAfter, 3 * kFrame);
        EXPECT_EQ(flow::Flow(game), c.flow);
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        if (success) {
            EXPECT_NEAR(*flow::LastEventTime(game, "StageSuccess") - pressed, 2.0, 3 * kFrame);
            EXPECT_TRUE(flow::IsOn("PoliceCar1"));
        } else {
            game.StepSeconds(2.5);
            EXPECT_EQ(flow::IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"), c.rewindOffered);
        }
        if (c.presses.size() == 2 && !success) {
            EXPECT_TRUE(flow::IsOn("FailGirlCar"));
        }
    }
}

// The trip's retries: caught at the bear, the retry replays the search without passing its stage
// again but begins the bear's stage; searching again after the police question raises no stage
// events and a capture there fails stage 3; that retry asks the police question again.
TEST(Level14FlowTest, TheTripRetriesResumeAtTheStageThatFailed) {
    sim::Sim game;
    flow::Launch(game, 14);
    PlayPresses(game, {{"chat1", 1}, {"chat2", 1}, {"chat3", 1}});
    size_t retry = flow::FailAndRewind(game, "Level14");
    EXPECT_TRUE(flow::IsOn("CharSet2"));
    EXPECT_FALSE(flow::IsOn("Car/CharSet1"));
    PlayPresses(game, {{"chat3", 2}});
    ASSERT_EQ(flow::Do(game, "ready Level14.chat4 30"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 14003", "StageSuccess 14003",
                                                                  "StageBegin 14004"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
    const size_t searchAgain = game.Trace().size();
    PlayPresses(game, {{"chat4", 2}, {"chat3", 1}});
    ASSERT_EQ(flow::Do(game, "until LevelFail 10"), "");
    EXPECT_EQ(flow::Flow(game, searchAgain), (std::vector<std::string>{"StageFail 14004", "LevelFail"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});

    retry = flow::FailAndRewind(game, "Level14");
    game.Step(4);
    EXPECT_EQ(flow::Flow(game, retry), std::vector<std::string>{"StageBegin 14004"});
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
    EXPECT_EQ(*StageUI::CurrentStage, 3);
    PlayPresses(game, {{"chat4", 1}});
    ASSERT_EQ(flow::Do(game, "until LevelEnd 10"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 14004", "StageSuccess 14004", "LevelEnd"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
}

// Leaving him fails stage 1; its retry opens on the wait at the car, whose stage begins 2.5 s in.
TEST(Level14FlowTest, TheRetryAfterLeavingHimOpensOnTheWait) {
    sim::Sim game;
    flow::Launch(game, 14);
    PlayPresses(game, {{"chat1", 1}, {"chat2", 2}});
    const size_t retry = flow::FailAndRewind(game, "Level14");
    const double opened = *flow::LastEventTime(game, "LevelBegin");
    ASSERT_EQ(flow::Do(game, "until StageBegin 5"), "");
    EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - opened, 2.5, 3 * kFrame);
    EXPECT_TRUE(flow::IsOn("WaitCam"));
    EXPECT_TRUE(flow::StaysShut(game, "Level14", "chat1", 1));
    PlayPresses(game, {{"chat2", 1}});
    ASSERT_EQ(flow::Do(game, "until StageSuccess 10"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 14002", "StageSuccess 14002"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
}

// The comeback story's ways: climbing down fails stage 1 3.5 s after the press; the call for help
// passes it 3 s after the press and the date question begins 2 s later; accepting passes and
// ends the level 1.75 s after the press, refusing fails 1.5 s after it.
TEST(Level14FlowTest, EveryWayOfTheComebackEndsAsItShould) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::vector<std::string> flow;
        double endAfter;
    };
    const Case cases[] = {
        {"help him out",
         {{"chat1", 1}, {"chat2", 1}},
         {"StageBegin 14001", "StageSuccess 14001", "StageBegin 14002", "StageFail 14002", "LevelFail"}, 3.5},
        {"call for help, accept",
         {{"chat1", 1}, {"chat2", 2}, {"chat3", 1}},
         {"StageBegin 14001", "StageSuccess 14001", "StageBegin 14002", "StageSuccess 14002", "StageBegin 14003",
          "StageSuccess 14003", "LevelEnd"},
         1.75},
        {"call for help, refuse",
         {{"chat1", 1}, {"chat2", 2}, {"chat3", 2}},
         {"StageBegin 14001", "StageSuccess 14001", "StageBegin 14002", "StageSuccess 14002", "StageBegin 14003",
          "StageFail 14003", "LevelFail"},
         1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        OpenComeback(game);
        const std::vector<Press> first(c.presses.begin(), c.presses.begin() + 2);
        const double helped = PlayPresses(game, first);
        if (c.presses.size() > 2) {
            ASSERT_EQ(flow::Do(game, "until StageSuccess 5"), "");
            ASSERT_EQ(flow::Do(game, "until StageBegin 5"), "");
            EXPECT_NEAR(*flow::LastEventTime(game, "StageSuccess") - helped, 3.0, 3 * kFrame);
            EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - helped, 5.0, 3 * kFrame);
            EXPECT_TRUE(flow::IsOn("CallHelpScene"));
        }
        const double pressed = c.presses.size() > 2 ? PlayPresses(game, {c.presses.back()}) : helped;
        const bool success = c.flow.back() == "LevelEnd";
        ASSERT_EQ(flow::Do(game, success ? "until LevelEnd 10" : "until LevelFail 10"), "");
        EXPECT_NEAR(*game.FirstEventTime(success ? "LevelEnd" : "LevelFail") - pressed, c.endAfter, 3 * kFrame);
        EXPECT_EQ(flow::Flow(game), c.flow);
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
    }
}

// The comeback's retry entries: after the fall, the walk and the scare again (its stage begins
// 0.5 s in); after the date question, the rescue (its stage begins 2 s in). Neither shows the
// drive, and the random idle starts of the two are removed.
TEST(Level14FlowTest, TheComebackRetriesResumeAtTheStageThatFailed) {
    struct Case {
        int failedStage;
        std::string begins;
        double after;
        const char* box;
    };
    const Case cases[] = {{1, "StageBegin 14002", 0.5, "chat2"}, {2, "StageBegin 14003", 2.0, "chat3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failedStage);
        sim::Sim game;
        OpenComeback(game, c.failedStage);
        const double opened = *flow::LastEventTime(game, "LevelBegin");
        for (const char* who : {"Car/CharSet1/HeroineInCar", "Car/CharSet1/Boy"}) {
            engine::Object* o = flow::At(who);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->GetComponent<QZGameBase::RandomAnimationStart>(), nullptr) << who;
        }
        ASSERT_EQ(flow::Do(game, "until StageBegin 5"), "");
        EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - opened, c.after, 3 * kFrame);
        EXPECT_EQ(*StageUI::CurrentStage, c.failedStage);
        ASSERT_EQ(flow::Do(game, std::string("ready Level14.") + c.box + " 30"), "");
        EXPECT_EQ(flow::Flow(game), std::vector<std::string>{c.begins});
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        EXPECT_TRUE(flow::StaysShut(game, "Level14", "chat1", 0.5));
    }
}
