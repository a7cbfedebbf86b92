/*
 * Plays a tiny scene in this process through sim::RunSim and follows one rewarded ad to its end,
 * under the ads setting and under the ad script step. SetUp writes a scene whose single object
 * carries a SimAdsProbe, which asks for the ad when it starts and reports the outcome. The tests
 * then compare the probe's list of outcomes, the ad and analytics lines of the trace, and the
 * analytics file in the data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsClient.h"
#include "tests/support/SimScript.h"

namespace fs = std::filesystem;

// Asks for a rewarded ad when it starts, as a level's rewarded choice does, and reports the
// outcome to analytics.
class SimAdsProbe : public engine::Component {
public:
    std::string placement = "clone";
    // Static because the simulation creates the probe from the scene and the test holds no pointer
    // to it. It outlives a run, so it has to be cleared before the next.
    static inline std::vector<std::string> outcomes;

    void Start() override {
        // The listener is added before the ad is requested, so an answer given during that call is
        // heard too.
        engine::AdMediation::AddListener(engine::ActionT<const engine::AdEvent&>(this, [this](const engine::AdEvent& e) {
            if (e.kind == engine::AdEvent::Kind::Rewarded) Report("rewarded");
            if (e.kind == engine::AdEvent::Kind::ShowFailed) Report("failed");
        }));
        engine::AdMediation::ShowRewarded(placement);
    }

private:
    void Report(const std::string& outcome) {
        outcomes.push_back(outcome);
        engine::AnalyticsClient::LogEvent("reward_" + outcome, engine::Json{{"placement", placement}});
    }
};
// The scene file names this type as text and sets no placement, so the default "clone" is what the
// trace shows.
REFLECT(SimAdsProbe, FIELDS(placement))

namespace {

class SimAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimAdsProbe::outcomes.clear();
        std::string pattern = (fs::temp_directory_path() / "sim-ads-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so root can be taken from
        // pattern only afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        std::ofstream(root / "ads.json") << R"({"objects": [{"id": "level", "components": [{"type": "SimAdsProbe"}]}]})";
        request.scene = (root / "ads.json").string();
        request.dataFolder = root / "data";
        // The request keeps a pointer, so the stream must live as long as the run; both are
        // members of the fixture.
        request.traceOut = &trace;
    }
    void TearDown() override { fs::remove_all(root); }

    // "op type placement" of each ad line, then "name params" of each analytics line.
    std::vector<std::string> Traced(const std::string& kind) {
        std::vector<std::string> out;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) {
            sim::Json j = sim::Json::parse(line);
            // Skipped before the other fields are read, because each kind of line has its own.
            if (j["kind"] != kind) continue;
            if (kind == "ad") out.push_back(j["op"].get<std::string>() + " " + j["type"].get<std::string>() + " " + j["placement"].get<std::string>());
            else out.push_back(j["name"].get<std::string>() + " " + j["params"].dump());
        }
        return out;
    }

    fs::path root;
    sim::SimRequest request;
    std::ostringstream trace;
    std::string failure;
};

TEST_F(SimAdsTest, TheAdsSettingMakesARewardedShowFail) {
    request.settings.ads = "fail";
    request.script = "wait 2";
    ASSERT_EQ(sim::RunSim(request, failure), 0) << failure;
    EXPECT_EQ(SimAdsProbe::outcomes, std::vector<std::string>{"failed"});
    // There is no "shown" line: with this setting the ad fails without ever being up.
    EXPECT_EQ(Traced("ad"), (std::vector<std::string>{"request rewarded clone", "failed rewarded clone"}));
    EXPECT_EQ(Traced("analytics"), std::vector<std::string>{R"(reward_failed {"placement":"clone"})"});
    // The event has to reach the file as well as the trace; only its first line is read.
    std::ifstream file(request.dataFolder / engine::AnalyticsClient::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(sim::Json::parse(line)["name"], "reward_failed");
}

TEST_F(SimAdsTest, ByDefaultTheAdCompletesAndTheAdStepEndsOneThatIsUp) {
    request.script = "wait 2";
    ASSERT_EQ(sim::RunSim(request, failure), 0) << failure;
    EXPECT_EQ(SimAdsProbe::outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_EQ(Traced("ad"), (std::vector<std::string>{"request rewarded clone", "shown rewarded clone",
                                                      "completed rewarded clone", "closed rewarded clone"}));

    SimAdsProbe::outcomes.clear();
    // The second run writes to the same stream, so the lines of the first would otherwise come
    // before its own.
    trace.str("");
    // After 0.25 s the ad is up but not yet completed, so the step turns "shown" into "failed" and
    // no reward follows.
    request.script = "wait 0.25; ad fail; wait 2";
    ASSERT_EQ(sim::RunSim(request, failure), 0) << failure;
    EXPECT_EQ(SimAdsProbe::outcomes, std::vector<std::string>{"failed"});
    EXPECT_EQ(Traced("ad"), (std::vector<std::string>{"request rewarded clone", "shown rewarded clone", "failed rewarded clone"}));
}

}  // namespace
