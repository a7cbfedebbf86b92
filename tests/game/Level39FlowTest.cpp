#include <gtest/gtest.h>

#include "game/characters/Human.h"
#include "game/levels/series2/Level39.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 36;
int Code(int stage) { return kPlace * 1000 + stage; }
}  // namespace

// Every way through the kid scene and the door: the stage codes reported, the ending, and the
// time from the last press to it.
TEST(Level39FlowTest, EachPathEndsWithItsStagesAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;  // StageSuccess codes
        std::vector<int> begun;   // StageBegin codes
        bool ends;                // LevelEnd, else LevelFail
        double afterLast;         // seconds from the last press to the ending
    };
    const Case cases[] = {
        {"treat, trick, no idea twice, go, calm",
         {"choose Level39.chatKid1 1", "choose Level39.chatKid1a 1", "choose Level39.chatKid1b 1",
          "choose Level39.chatKid1c 1", "choose Level39.chat1 1", "choose Level39.chat2 1"},
         {Code(1), Code(2), Code(3), Code(4), Code(5)},
         {Code(1), Code(2), Code(3), Code(4), Code(5)},
         true, 5.5},
        {"trick, boring twice, something else, blame",
         {"choose Level39.chatKid1 2", "choose Level39.chatKid1b 2", "choose Level39.chatKid1c 2",
          "choose Level39.chat1 2", "choose Level39.chat2 2"},
         {Code(1), Code(2), Code(3), Code(4)},
         {Code(1), Code(2), Code(3), Code(4), Code(5)},
         false, 5.0},
        {"treat, no candy", {"choose Level39.chatKid1 1", "choose Level39.chatKid1a 2"}, {Code(1)},
         {Code(1), Code(2)}, false, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level39");
        double last = 0;
        for (const auto& choice : c.choices) {
            ASSERT_EQ(Do(game, choice), "") << choice;
            last = Now();
        }
        ASSERT_EQ(Do(game, c.ends ? "until LevelEnd 20" : "until LevelFail 20"), "");
        const auto ending = game.FirstEventTime(c.ends ? "LevelEnd" : "LevelFail");
        EXPECT_NEAR(*ending - last, c.afterLast, 2.5 * kFrame);
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        EXPECT_EQ(Codes(game, "StageBegin"), c.begun);
        if (!c.ends) {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(static_cast<int>(c.passed.size()) + 1)});
        }
        EXPECT_EQ(game.SawEvent("LevelFail"), !c.ends);
        EXPECT_EQ(game.SawEvent("LevelEnd"), c.ends);
        // A pressed box takes no second press.
        EXPECT_TRUE(StaysShut(game, "Level39.chatKid1", 0.5));
    }
}

// The scene's opening brings the kid to the door, with his line and the first box.
TEST(Level39FlowTest, TheOpeningShowsTheKidAndTheFirstBox) {
    sim::Sim game;
    Launch(game, kPlace, "Level39");
    ASSERT_EQ(Do(game, "ready Level39.chatKid1 15"), "");
    EXPECT_TRUE(IsOn("KidCam"));
    EXPECT_TRUE(BubbleShown("KidBubble"));
    EXPECT_EQ(ShownText("KidBubble/main"), "Trick or treat!");
    EXPECT_EQ(ShownText("chatKid1/option1/label"), "Give a treat");
    EXPECT_EQ(LitMarks(), 0);
}

// No candy: the kid kicks her and cries; she kicks back only with soft fights on.
TEST(Level39FlowTest, NoCandyKickBackOnlyWithSoftFights) {
    for (bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft fights on" : "soft fights off");
        sim::Sim game;
        Launch(game, kPlace, "Level39");
        ASSERT_EQ(Do(game, "choose Level39.chatKid1 1"), "");
        RemoteConfig::SoftFightEnabled = soft;  // after the remote settings have come in
        ASSERT_EQ(DoAll(game, {"choose Level39.chatKid1a 2", "wait 3"}), "");
        engine::Object* mia = Find("Mia");
        engine::Object* kid = Find("Kid");
        ASSERT_TRUE(mia && kid);
        // With soft fights on, a kick plays as the soft fight.
        auto kicking = [](engine::Object* who) {
            auto* a = who->GetComponent<Human>()->animator.Get();
            return a->GetBool("Kick") || a->GetBool("SoftFight");
        };
        EXPECT_TRUE(kicking(kid));
        EXPECT_EQ(kicking(mia), soft);
    }
}

// The paid rewind after "no candy" comes back at the treat question: one mark lit, the kid's
// treat line and chatKid1a, whose trick answer ends nothing, so the first question ends stage 2.
// The opening does not bring back the first box.
TEST(Level39FlowTest, RewindAfterNoCandyResumesAtTheTreatQuestion) {
    sim::Sim game;
    Launch(game, kPlace, "Level39");
    ASSERT_EQ(DoAll(game, {"choose Level39.chatKid1 1", "choose Level39.chatKid1a 2", "until LevelFail 10"}), "");
    ASSERT_EQ(PaidRewind(game), "");
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level39", "Level39"}));
    const double reloaded = *SceneLoadTime(game, "Level39");
    ASSERT_EQ(Do(game, "ready Level39.chatKid1a 5"), "");
    EXPECT_EQ(LitMarks(), 1);
    EXPECT_EQ(ShownText("KidBubble/main"), "Thanks! Got any more, or shall I play a trick on you?");
    EXPECT_TRUE(BubbleShown("KidBubble"));
    EXPECT_TRUE(StaysShut(game, "Level39.chatKid1", 8));
    const size_t passedBefore = Codes(game, "StageSuccess").size();
    const auto begun = Codes(game, "StageBegin");
    ASSERT_FALSE(begun.empty());
    EXPECT_EQ(begun.back(), Code(2));
    EXPECT_GT(*LastEventTime(game, "StageBegin"), reloaded);
    ASSERT_EQ(DoAll(game, {"choose Level39.chatKid1a 1", "wait 1"}), "");
    EXPECT_EQ(Codes(game, "StageSuccess").size(), passedBefore);
    ASSERT_EQ(Do(game, "choose Level39.chatKid1b 1"), "");
    EXPECT_EQ(Codes(game, "StageSuccess").back(), Code(2));
}

// The paid rewind after blaming the uncle starts at the second part with three marks lit; its
// first box ends stage 4 and calm ends the level.
TEST(Level39FlowTest, RewindAfterBlameResumesAtTheSecondPart) {
    sim::Sim game;
    Launch(game, kPlace, "Level39");
    ASSERT_EQ(DoAll(game, {"choose Level39.chatKid1 2", "choose Level39.chatKid1b 2", "choose Level39.chatKid1c 2",
                           "choose Level39.chat1 1", "choose Level39.chat2 2", "until LevelFail 10"}),
              "");
    ASSERT_EQ(PaidRewind(game), "");
    ASSERT_EQ(Do(game, "ready Level39.chat1 5"), "");
    EXPECT_EQ(LitMarks(), 3);
    EXPECT_FALSE(IsOn("Kid"));
    EXPECT_FALSE(IsOn("chatKid1"));
    EXPECT_TRUE(IsOn("ZoomCam"));
    const size_t passed = Codes(game, "StageSuccess").size();
    ASSERT_EQ(DoAll(game, {"choose Level39.chat1 2", "choose Level39.chat2 1", "until LevelEnd 10"}), "");
    const auto codes = Codes(game, "StageSuccess");
    ASSERT_EQ(codes.size(), passed + 2);
    EXPECT_EQ(codes[passed], Code(4));
    EXPECT_EQ(codes[passed + 1], Code(5));
}
