/*
 * Loads one fixture scene into a simulated game, steps it in fixed frames and checks when its
 * timelines act. The evidence is the calls SimProbe collects in a static list, the game's log
 * lines and the active state of an object sampled after each frame. That list is shared by the
 * process, so it is cleared before each scene is loaded; calls left from an earlier test would
 * break the exact comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/sim/SimProbe.h"
#include "tests/support/Sim.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(MIA_FIXTURES_DIR) + "/" + name; }

engine::Object* ByPath(const std::string& path) {
    // Inactive objects have to be among those searched, because show/prop is still off when the
    // first test looks it up. Null when no path matches.
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (o->DebugPath() == path) return o;
    return nullptr;
}

std::vector<std::string> CallsOf(const std::string& prefix) {
    std::vector<std::string> out;
    // Matches only at the start of a call's text, so "Mark one" also picks up "Mark one again
    // @61"; a prefix of "Mark one @" leaves that one out.
    for (const auto& c : SimProbe::calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// The frames at which `object` switched on and off while stepping to `lastFrame`.
std::vector<std::string> StepWatching(sim::Sim& s, engine::Object* object, int lastFrame) {
    std::vector<std::string> changes;
    bool was = object->activeSelf();
    while (engine::Time::frameCount < lastFrame) {
        s.Step();
        if (object->activeSelf() != was) {
            was = object->activeSelf();
            changes.push_back((was ? "on @" : "off @") + std::to_string(engine::Time::frameCount));
        }
    }
    return changes;
}

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimProbe::calls.clear();
        std::string error;
        ASSERT_TRUE(game.LoadSceneNow(Fixture("sim_timeline.json"), &error)) << error;
    }
    sim::Sim game;
};

// The timelines start in frame 1 (their Start); entry times count from there.
TEST_F(TimelineTest, PlaysEntriesInTimeOrderCountingFromItsStart) {
    engine::Object* prop = ByPath("show/prop");
    ASSERT_NE(prop, nullptr);
    // At 60 frames a second from frame 1, 0.5 s falls in frame 1 + 30 = 31 and 2 s in 1 + 120 =
    // 121.
    EXPECT_EQ(StepWatching(game, prop, 240), (std::vector<std::string>{"on @31", "off @121"}));

    // Sorted by time, equal times in the order written; the entry at 0 runs in Start.
    EXPECT_EQ(CallsOf("Mark"), (std::vector<std::string>{"Mark zero @1", "Mark real @61", "Mark one @61",
                                                         "Mark one again @61", "Mark three @181"}));

    auto activations = game.LogLines("timeline show: activate show/prop");
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0]["text"], "timeline show: activate show/prop on");
    EXPECT_EQ(activations[0]["frame"], 31);
    EXPECT_EQ(activations[1]["text"], "timeline show: activate show/prop off");
    EXPECT_EQ(game.LogLines("timeline show: call SimProbe.Mark").size(), 4u);
}

TEST_F(TimelineTest, AnEntryThatSwitchesItsOwnObjectOffEndsThatTimeline) {
    game.StepSeconds(2);
    // This line proves the timeline did run, so the empty results below mean it stopped and not
    // that it never started.
    EXPECT_EQ(game.LogLines("timeline quitter: activate quitter off").size(), 1u);
    EXPECT_TRUE(CallsOf("Mark after quitting").empty());
    EXPECT_TRUE(game.LogLines("timeline quitter: call").empty());
}

TEST_F(TimelineTest, RealTimeEntriesIgnoreTheTimeScale) {
    engine::Time::timeScale = 0.5f;
    game.Step(130);
    // One second of unscaled time is 60 frames; one second of game time at half speed is 120.
    EXPECT_EQ(CallsOf("Mark real"), (std::vector<std::string>{"Mark real @61"}));
    EXPECT_EQ(CallsOf("Mark one @"), (std::vector<std::string>{"Mark one @121"}));
}

TEST(TimelineStopTest, StopsWithItsObjectAndDoesNotRestart) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"deactivated, then back on", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        SimProbe::calls.clear();
        // Built and destroyed once per case, since only one Sim may live at a time; a fixture with
        // its own Sim would break that.
        sim::Sim fresh;
        std::string error;
        ASSERT_TRUE(fresh.LoadSceneNow(Fixture("sim_timeline.json"), &error)) << error;
        // Frame 90 lies between the marks at 61 and the switch at 121, so the stop comes with
        // entries still due. The 200 frames afterwards run well past 181, where the last mark
        // would fall, and a restart would show as a second "Mark zero".
        fresh.Step(90);
        engine::Object* show = ByPath("show");
        ASSERT_NE(show, nullptr);
        if (c.destroy) {
            engine::Object::Destroy(show);
        } else {
            show->SetActive(false);
            fresh.Step(10);
            show->SetActive(true);
        }
        fresh.Step(200);
        EXPECT_EQ(CallsOf("Mark"), (std::vector<std::string>{"Mark zero @1", "Mark real @61", "Mark one @61",
                                                             "Mark one again @61"}));
        EXPECT_TRUE(fresh.LogLines("activate show/prop off").empty());
    }
}

}  // namespace
