#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/shell/GameLoop.h"
#include "tests/game/Level32to37Support.h"

using namespace flow;

namespace {
constexpr int kPlace = 33;

// Rocks flying loose at the root of the scene (copies of the template the heroine holds).
int ThrownRocks() {
    int n = 0;
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(false))
        if (!o->isDestroying() && o->DebugPath() == "Rock") ++n;
    return n;
}
}  // namespace

// The wrong spot, any number of times, only brings the same box back with no stage passed; the
// right one passes stage 1 at the press and begins stage 2 when she gets there. Chasing and
// throwing both pass stage 2 at the press, and the level ends 8 s after the clown is aboard.
TEST(Level35FlowTest, BothWaysAfterTheClownEndTheLevel) {
    struct Case {
        const char* name;
        int wrongDigs;
        int chase;  // chat2: 1 chase, 2 throw
    };
    for (const Case& c : {Case{"two wrong spots, then chase", 2, 1}, Case{"right spot, then throw", 0, 2}}) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        ASSERT_TRUE(Open(game, "Level35", kPlace));
        for (int i = 0; i < c.wrongDigs; ++i) {
            ASSERT_EQ(Do(game, "choose Level35.chat1 2"), "");
            // Shut while she walks there (from the second time on she is there already).
            if (i == 0) {
                EXPECT_TRUE(StaysShut(game, "Level35.chat1", 1));
            }
            ASSERT_EQ(Do(game, "ready Level35.chat1 20"), "");
            EXPECT_EQ(ShownText("MiaBubble/main"), "Hmm... it's not here.");
            EXPECT_FALSE(game.SawEvent("StageSuccess"));
        }
        ASSERT_EQ(Do(game, "choose Level35.chat1 1"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{33001});
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{33001});
        ASSERT_EQ(Do(game, "until StageBegin 20"), "");  // the second, at the right spot
        ASSERT_TRUE(game.RunUntil([&] { return IsOn("Treasure"); }, 5).done());
        EXPECT_FALSE(IsOn("Heroine/TreasureMap"));

        ASSERT_EQ(Do(game, "choose Level35.chat2 " + std::to_string(c.chase)), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{33001, 33002}));
        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{33001, 33002}));
        ASSERT_TRUE(game.RunUntil([&] { return IsOn("ClownBoat/ClownAboard"); }, 30).done());
        const double aboard = engine::Time::timeExact;
        EXPECT_FALSE(IsOn("Clown"));
        EXPECT_EQ(IsOn("ClownLostCam"), c.chase == 1);
        if (c.chase == 2) {
            EXPECT_GE(ThrownRocks(), 1);
            EXPECT_FALSE(IsOn("Heroine/Rock"));  // the template stays as it was
        }
        ASSERT_EQ(Do(game, "until LevelEnd 15"), "");
        EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - aboard, 8.0, 2.5 * kFrame);
        EXPECT_TRUE(IsOn("EndBoat/ClownOnBoat"));
        EXPECT_TRUE(IsOn("EndCam"));
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        EXPECT_EQ(GameLoop::Level(), kPlace + 1);
    }
}
