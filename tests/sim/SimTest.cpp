/*
 * Checks the simulation itself: how a save is seeded and kept, what the trace records, how the two
 * clocks advance and how the random seed is applied. Most tests step a Sim directly instead of
 * running a script, and then compare trace lines, frame counts or saved values. Saves and time are
 * reached through static engine calls, so the scopes around each Sim matter: one must end before
 * the next opens the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "tests/sim/SimProbe.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) { return std::string(MIA_FIXTURES_DIR) + "/" + name; }

// The folder is cleared but not created, so a caller that writes into it first has to make it. The
// tag separates tests within one process.
fs::path TempFolder(const std::string& tag) {
    fs::path p = fs::temp_directory_path() / ("mia-simtest-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(p);
    return p;
}

TEST(SimTest, SeedsSavedValuesByTheShapeOfTheirText) {
    struct Case {
        const char* assignment;
        const char* key;
        enum { Int, Float, String } type;
        int i;
        float f;
        const char* s;
    };
    // Text that reads as a number becomes an int if it fits one and a float otherwise, so
    // 99999999999 is stored as a float. Everything else is a string. The key ends at the first
    // "=", which leaves "a=b" as the value of Pair. A matching pair of quotes is removed, but a
    // single quote mark stays.
    const Case cases[] = {
        {"CurrentLevel=3", "CurrentLevel", Case::Int, 3, 0, ""},
        {"Coins=-40", "Coins", Case::Int, -40, 0, ""},
        {"Volume=0.5", "Volume", Case::Float, 0, 0.5f, ""},
        {"Rate=1e3", "Rate", Case::Float, 0, 1000.0f, ""},
        {"Big=99999999999", "Big", Case::Float, 0, 99999999999.0f, ""},
        {"Name=Mia Rose", "Name", Case::String, 0, 0, "Mia Rose"},
        {"Code=12ab", "Code", Case::String, 0, 0, "12ab"},
        {"Odd=inf", "Odd", Case::String, 0, 0, "inf"},
        {"Empty=", "Empty", Case::String, 0, 0, ""},
        {"Pair=a=b", "Pair", Case::String, 0, 0, "a=b"},
        // Quoted, a number is text: a saved version is a string.
        {"LastInstallVersion=\"1.1\"", "LastInstallVersion", Case::String, 0, 0, "1.1"},
        {"Level=\"40\"", "Level", Case::String, 0, 0, "40"},
        {"Quote=\"", "Quote", Case::String, 0, 0, "\""},
    };
    sim::Sim game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        ASSERT_TRUE(game.SetPref(c.assignment));
        ASSERT_TRUE(engine::Prefs::HasKey(c.key));
        switch (c.type) {
            // No case expects -999, so a read that falls back to the default cannot pass
            // unnoticed.
            case Case::Int: EXPECT_EQ(engine::Prefs::GetInt(c.key, -999), c.i); break;
            case Case::Float: EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(c.key, -999), c.f); break;
            case Case::String: EXPECT_EQ(engine::Prefs::GetString(c.key, "?"), c.s); break;
        }
    }
    std::string error;
    // An empty key is refused, though an empty value is allowed.
    EXPECT_FALSE(game.SetPref("=3", &error));
    EXPECT_EQ(error, "expected KEY=VALUE, found \"=3\"");
    EXPECT_FALSE(game.SetPref("NoValue", &error));
    // The seed is the save the run starts from, not something the game wrote.
    EXPECT_TRUE(game.TraceOfKind("pref").empty());
}

TEST(SimTest, TracesScenesSavesAndBusEventsOnTheGameClock) {
    SimProbe::calls.clear();
    sim::Sim game;
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(Fixture("sim_probe.json"), &error)) << error;
    // This runs before any frame has passed; the probe's count of 7 is what gets saved.
    ASSERT_EQ(sim::RunStep(game, *sim::ParseStep("call SimProbe.Save", nullptr)), "");
    game.StepSeconds(2.5);

    auto scenes = game.TraceOfKind("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].dump(), R"({"t":0.0,"rt":0.0,"frame":0,"kind":"scene","op":"load","name":"sim_probe"})");

    auto prefs = game.TraceOfKind("pref");
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs[0]["key"], "Score");
    EXPECT_EQ(prefs[0]["value"], 7) << "a saved int is traced as a number";

    // The timeline starts in frame 1 and raises LevelEnd 2 s later, with the probe's count.
    auto ends = game.Events("LevelEnd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["frame"], 121);
    // Frame 121 is at 121 / 60 = 2.01666... s, and the trace rounds it to six decimals. That
    // rounding is what lets the exact comparison below hold.
    EXPECT_DOUBLE_EQ(ends[0]["t"].get<double>(), 2.016667);
    EXPECT_EQ(ends[0]["payload"], 7);
    EXPECT_TRUE(game.SawEvent("LevelEnd"));
    EXPECT_FALSE(game.SawEvent("LevelFail"));
    EXPECT_EQ(game.FirstEventFrame("LevelEnd"), 121);
    EXPECT_EQ(game.FirstEventTime("LevelEnd"), 2.016667);
    // An event that was not seen gives an empty result, which cannot be mistaken for frame 0.
    EXPECT_FALSE(game.FirstEventFrame("LevelFail").has_value());
}

TEST(SimTest, GameAndUnscaledClocksPartUnderATimeScale) {
    sim::Sim game;
    engine::Time::timeScale = 0.5f;
    // The second is counted on the game clock. At half speed it takes two unscaled seconds, or 120
    // frames, so the trace shows t 1.0 beside rt 2.0.
    ASSERT_TRUE(game.StepSeconds(1));
    EXPECT_EQ(engine::Time::frameCount, 120);
    game.TraceAd("shown", "rewarded", "skip");
    game.TraceAnalytics("level_start", sim::Json{{"level", 2}});
    const auto& trace = game.Trace();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].dump(),
              R"({"t":1.0,"rt":2.0,"frame":120,"kind":"ad","op":"shown","type":"rewarded","placement":"skip"})");
    EXPECT_EQ(trace[1].dump(), R"({"t":1.0,"rt":2.0,"frame":120,"kind":"analytics","name":"level_start","params":{"level":2}})");
}

TEST(SimTest, StepSecondsGivesUpOnAFrozenClock) {
    sim::Sim game;
    engine::Time::timeScale = 0;
    // The time limit ends this call: 2 unscaled seconds are 120 frames.
    EXPECT_FALSE(game.StepSeconds(1, sim::StepLimits{2.0, 100000}));
    EXPECT_EQ(engine::Time::frameCount, 120);
    // Here the frame limit comes first. It counts from the start of the call, so 30 more frames
    // end at 150.
    EXPECT_FALSE(game.StepSeconds(1, sim::StepLimits{600, 30}));
    EXPECT_EQ(engine::Time::frameCount, 150);
}

TEST(SimTest, AGivenDataFolderKeepsTheSaveAndTheDefaultOneIsRemoved) {
    fs::path folder = TempFolder("data");
    {
        // The inner scope destroys the first Sim before the second opens the folder, so the 5 must
        // come from disk.
        sim::Sim first(sim::SimOptions{folder});
        engine::Prefs::SetInt("CurrentLevel", 5);
    }
    {
        sim::Sim second(sim::SimOptions{folder});
        EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel"), 5);
    }
    fs::remove_all(folder);

    fs::path temporary;
    {
        sim::Sim game;
        // The path is copied out because it is needed after its Sim is gone.
        temporary = game.dataFolder();
        engine::Prefs::SetInt("CurrentLevel", 9);
        EXPECT_TRUE(fs::exists(temporary));
    }
    EXPECT_FALSE(fs::exists(temporary));
    // A new Sim gets another folder and starts with an empty save, so the 9 written above does not
    // leak into it.
    sim::Sim fresh;
    EXPECT_NE(fresh.dataFolder(), temporary);
    EXPECT_FALSE(engine::Prefs::HasKey("CurrentLevel"));
}

TEST(SimTest, AnUnreadableSaveIsSetAsideAndShowsInTheTrace) {
    fs::path folder = TempFolder("corrupt");
    fs::create_directories(folder);
    // The bad file has to be in place before the Sim is built, since that is when the save is
    // opened.
    std::ofstream(folder / "prefs.sqlite") << "not a database at all, just some text long enough to be read";
    {
        sim::Sim game(sim::SimOptions{folder});
        EXPECT_FALSE(game.LogLines("unreadable").empty());
        // After the bad file is set aside, saving must work again.
        engine::Prefs::SetInt("CurrentLevel", 2);
        EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel"), 2);
    }
    fs::remove_all(folder);
}

TEST(SimTest, TheSeedReplaysTheSameRandomNumbers) {
    auto draw = [](uint32_t seed) {
        sim::SimOptions options;
        options.seed = seed;
        sim::Sim game(options);
        // ASSERT macros need a function that returns void, and this lambda returns the numbers, so
        // EXPECT is used.
        EXPECT_EQ(engine::Random::CurrentSeed(), seed);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(engine::Random::Range(0, 1000));
        return out;
    };
    // Each draw builds a new Sim, so equal results show that the sequence restarts from the seed
    // instead of continuing.
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

}  // namespace
