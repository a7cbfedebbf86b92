#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

float Apart(const std::string& a, const std::string& b) {
    engine::Object* x = flow::At(a);
    engine::Object* y = flow::At(b);
    if (!x || !y) return 9999;
    const glm::vec3 d = x->transform().position() - y->transform().position();
    return glm::length(glm::vec2(d.x, d.z));
}

std::string ShownText(const std::string& path) {
    engine::Object* o = flow::At(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

}  // namespace

// Every way through the party with the level's timings: not caring fails stage 1 3.25 s after the
// press (no rewind offered); at the bar stage 2 begins 3.7 s after fetching the drinks; going
// upstairs ends the level 3.75 s after the press and loads level 11 without the success screen;
// staying cool fails stage 2 7 s after the press.
TEST(Level10FlowTest, EveryChoiceAtThePartyEndsAsItShould) {
    struct Case {
        const char* name;
        int first, second;  // options of chat1 and chat2 (0: not reached)
        std::vector<std::string> flow;
        double endAfter;  // after the last press
        bool rewindOffered;
    };
    const Case cases[] = {
        {"not caring", 2, 0, {"StageBegin 10001", "StageFail 10001", "LevelFail"}, 3.25, false},
        {"drinks, then upstairs", 1, 1,
         {"StageBegin 10001", "StageSuccess 10001", "StageBegin 10002", "StageSuccess 10002", "LevelEnd",
          "StageBegin 11001"},
         3.75, false},
        {"drinks, then be cool", 1, 2,
         {"StageBegin 10001", "StageSuccess 10001", "StageBegin 10002", "StageFail 10002", "LevelFail"}, 7.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        flow::Launch(game, 10);
        double pressed = flow::Press(game, "Level10", "chat1", c.first);
        EXPECT_TRUE(flow::StaysShut(game, "Level10", "chat1", 0.3));
        if (c.second) {
            ASSERT_EQ(flow::Do(game, "until StageBegin 10"), "");
            EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - pressed, 3.7, 3 * kFrame);
            EXPECT_TRUE(flow::IsOn("Bottles"));
            EXPECT_LT(Apart("Heroine", "GotDrinkTarget"), 0.05f);
            EXPECT_LT(Apart("DrinkGirl", "DrinkGirlGotDrinkTarget"), 0.05f);
            EXPECT_FALSE(flow::IsOn("chatExtraDrink"));
            pressed = flow::Press(game, "Level10", "chat2", c.second);
        }
        const bool success = c.second == 1;
        ASSERT_EQ(flow::Do(game, success ? "until LevelEnd 10" : "until LevelFail 10"), "");
        EXPECT_NEAR(*game.FirstEventTime(success ? "LevelEnd" : "LevelFail") - pressed, c.endAfter, 3 * kFrame);
        game.StepSeconds(2.5);
        EXPECT_EQ(flow::Flow(game), c.flow);
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        if (success) {
            EXPECT_EQ(flow::SceneLoads(game).back(), "Level11");
            EXPECT_FALSE(game.SawEvent("SuccessUIShow"));
        } else {
            EXPECT_EQ(flow::IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"), c.rewindOffered);
        }
    }
}

// With extended scenes on the drink box comes first; both drinks lead to the same bottles and
// differ only in the girl's answer. Stage 2 begins 2 s after the drink is picked.
TEST(Level10FlowTest, WithExtendedScenesEitherDrinkLeadsOn) {
    struct Case {
        int option;
        const char* answer;
    };
    const Case cases[] = {{1, "Blueberry, my favourite! Thanks!"}, {2, "Thanks, you are the best!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        sim::Sim game;
        flow::Launch(game, 10);
        RemoteConfig::ExtendedScenesEnabled = true;
        flow::Press(game, "Level10", "chat1", 1);
        const double picked = flow::Press(game, "Level10", "chatExtraDrink", c.option);
        EXPECT_TRUE(flow::StaysShut(game, "Level10", "chatExtraDrink", 0.3));
        ASSERT_EQ(flow::Do(game, "until StageBegin 5"), "");
        EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - picked, 2.0, 3 * kFrame);
        EXPECT_EQ(ShownText("RandGirlBubble2/main"), c.answer);
        flow::Press(game, "Level10", "chat2", 1);
        ASSERT_EQ(flow::Do(game, "until LevelEnd 5"), "");
        EXPECT_EQ(game.Events("StageSuccess").size(), 2u);
    }
}

// The retry after staying cool opens at the bar: the heroine and the girl placed there, the
// bottles out, stage 1 passed without a report and stage 2 begun 2.2 s in; the arrival and the
// first box never come. Going upstairs then ends the level.
TEST(Level10FlowTest, TheRetryResumesAtTheBar) {
    sim::Sim game;
    flow::Launch(game, 10);
    flow::Press(game, "Level10", "chat1", 1);
    flow::Press(game, "Level10", "chat2", 2);
    const size_t retry = flow::FailAndRewind(game, "Level10");
    const double opened = *flow::LastEventTime(game, "LevelBegin");
    game.Step(2);
    EXPECT_LT(Apart("Heroine", "GotDrinkTarget"), 0.05f);
    EXPECT_LT(Apart("DrinkGirl", "DrinkGirlGotDrinkTarget"), 0.05f);
    EXPECT_TRUE(flow::IsOn("Bottles"));
    ASSERT_EQ(flow::Do(game, "until StageBegin 5"), "");
    EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - opened, 2.2, 3 * kFrame);
    EXPECT_TRUE(flow::StaysShut(game, "Level10", "chat1", 4));
    flow::Press(game, "Level10", "chat2", 1);
    ASSERT_EQ(flow::Do(game, "until LevelEnd 5"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 10002", "StageSuccess 10002", "LevelEnd"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
}
