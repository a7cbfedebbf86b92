#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/RemoteConfig.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

// mia-sim's steps and options on the real game, as testers use them.
namespace {

struct Played {
    int code = 0;
    std::string failure;
    std::vector<sim::Json> trace;

    std::vector<sim::Json> OfKind(const std::string& kind) const {
        std::vector<sim::Json> out;
        for (const auto& j : trace)
            if (j["kind"] == kind) out.push_back(j);
        return out;
    }
    std::optional<sim::Json> Step(const std::string& text) const {
        for (const auto& j : trace)
            if (j["kind"] == "step" && j["step"] == text) return j;
        return std::nullopt;
    }
    bool Event(const std::string& name) const {
        for (const auto& j : trace)
            if (j["kind"] == "event" && j["name"] == name) return true;
        return false;
    }
    bool Logged(const std::string& part) const {
        for (const auto& j : OfKind("log"))
            if (j["text"].get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
};

Played Play(sim::SimRequest request) {
    std::ostringstream out;
    request.traceOut = &out;
    Played run;
    run.code = sim::RunSim(request, run.failure);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.trace.push_back(sim::Json::parse(line));
    return run;
}

}  // namespace

// A step that names what the next scene brings waits for it: the scene loads on the next frame.
TEST(SimOnTheGameTest, StepsWaitForWhatANewSceneBrings) {
    sim::SimRequest request;
    request.scene = "BurnHouse";
    request.prefs = {"CurrentLevel=1"};
    request.script = "until LevelFail 5; call LevelBurn.LevelRestart; ready Level1.chat1";
    Played run = Play(request);
    EXPECT_EQ(run.code, 0) << run.failure;
}

// A choice's trace line is written when it clicks, so its time is the press's.
TEST(SimOnTheGameTest, AChoiceIsTracedWhenItClicks) {
    sim::SimRequest request;
    request.level = 1;
    request.script = "choose Level1.chat1 1";
    Played run = Play(request);
    ASSERT_EQ(run.code, 0) << run.failure;
    auto step = run.Step("choose Level1.chat1 1");
    ASSERT_TRUE(step);
    // The first box fades in a second into the level; the click cannot come before it.
    EXPECT_GT((*step)["t"].get<double>(), 1.0);
}

// A saved version in quotes is text, so an old install at level 40 is moved to 39; the saves
// are traced in their saved types.
TEST(SimOnTheGameTest, AQuotedVersionMigratesAnOldInstall) {
    sim::SimRequest request;
    request.level = 40;
    request.prefs = {"LastInstallVersion=\"1.1\""};
    request.settings.appVersion = "2.0";
    request.script = "wait 1";
    Played run = Play(request);
    ASSERT_EQ(run.code, 0) << run.failure;
    bool movedTo39 = false, versionStored = false;
    for (const auto& p : run.OfKind("pref")) {
        if (p["key"] == "CurrentLevel" && p["value"] == 39) movedTo39 = true;
        if (p["key"] == "LastInstallVersion" && p["value"] == "2.0") versionStored = true;
    }
    EXPECT_TRUE(movedTo39);
    EXPECT_TRUE(versionStored);
    std::vector<std::string> loads;
    for (const auto& s : run.OfKind("scene"))
        if (s["op"] == "load") loads.push_back(s["name"]);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), "Level42");  // place 39
}

// Compiled-only settings from the command line; a wrong name or value is said and skipped.
TEST(SimOnTheGameTest, SettingsReachTheGameBeforeItStarts) {
    {
        sim::Sim game;
        game.settings.gameSettings = {{"AdsEnabled", "false"}, {"DisableEndScene", "TRUE"}, {"Nonsense", "true"},
                                      {"SoftFightEnabled", "maybe"}};
        ASSERT_TRUE(game.LoadSceneNow("Level1"));
        game.Step();
        EXPECT_FALSE(*RemoteConfig::AdsEnabled);
        EXPECT_TRUE(*RemoteConfig::DisableEndScene);
        EXPECT_TRUE(*RemoteConfig::SoftFightEnabled) << "a value that is no bool leaves the setting";
        EXPECT_EQ(game.LogLines("there is no setting Nonsense").size(), 1u);
        EXPECT_EQ(game.LogLines("--setting SoftFightEnabled: expected true or false").size(), 1u);
    }
    // With extended scenes on, crying leads on to the texting scene instead of ending the level.
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        sim::SimRequest request;
        request.level = 1;
        if (extended) request.settings.gameSettings["ExtendedScenesEnabled"] = "true";
        request.script = "choose Level1.chat1 2; wait 8";
        Played run = Play(request);
        EXPECT_EQ(run.code, 0) << run.failure;
        EXPECT_EQ(run.Event("LevelEnd"), !extended);
    }
}

// A call without an argument reaches a method that takes an object, with none.
TEST(SimOnTheGameTest, ACallWithoutAnArgumentPassesNone) {
    sim::SimRequest request;
    request.level = 1;
    request.script = "wait 0.2; call GameLoop.LevelEnd; until LevelEnd 1";
    Played run = Play(request);
    EXPECT_EQ(run.code, 0) << run.failure;
}

// Clicks on a shown ad and on the banner the stand-in loads reach analytics as ad events.
TEST(SimOnTheGameTest, AdAndBannerClicksAreReported) {
    struct Case {
        const char* script;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"wait 0.5; ad click", {"loaded banner", "clicked banner"}},
        {"wait 0.5; call SuccessUI.Rewind; ad click", {"loaded banner", "clicked rewarded_video", "show rewarded_video"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        sim::SimRequest request;
        request.level = 1;
        request.script = c.script;
        Played run = Play(request);
        EXPECT_EQ(run.code, 0) << run.failure;
        std::vector<std::string> actions;
        for (const auto& a : run.OfKind("analytics"))
            if (a["name"] == "ad")
                actions.push_back(a["params"]["action"].get<std::string>() + " " + a["params"]["ad_type"].get<std::string>());
        EXPECT_EQ(actions, c.actions);
    }
    // Before anything has loaded there is nothing to click.
    sim::SimRequest request;
    request.level = 1;
    request.script = "ad click";
    Played run = Play(request);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.failure, "step 'ad click': no ad and no banner is up to click");
}
