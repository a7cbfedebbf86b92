/*
 * Raises bus events in a simulated game with the Analytics component on an object, then checks the
 * event names that reach a recording service and the progression lines in the trace. Named events
 * leave one frame after their bus event and carry the level number from the latest StageBegin,
 * padded to five digits, while progression is traced at once. SetUp registers the recording
 * service before it adds the component, then steps one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/Events.h"
#include "game/shell/Analytics.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/IFirebaseService.h"
#include "tests/support/Sim.h"

namespace {

using QZGameBase::EventName;
using QZGameBase::Events;

// Records each named event with the frame it went out on.
class RecordingService : public Palvane::IFirebaseService {
public:
    void LogEvent(const std::string& eventName) override { sent.emplace_back(eventName, engine::Time::frameCount); }
    // The parameters are dropped on purpose of comparison: the tests look only at names and
    // frames, whichever overload was called.
    void LogEvent(const std::string& eventName, const Palvane::AnalyticsParameters&) override { LogEvent(eventName); }
    std::vector<std::pair<std::string, int>> sent;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Core::RegisterService<Palvane::IFirebaseService>(service);
        engine::Object::Create("QZ Extensions")->AddComponent<Analytics>();
        game.Step();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [name, frame] : service->sent) out.push_back(name);
        return out;
    }
    sim::Sim game;
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
};

TEST_F(AnalyticsTest, BusEventsBecomeNamedEventsOneFrameLater) {
    // Read before the events are raised. The recorder stamps each name with the frame in which it
    // was sent, so frame + 1 pins the delay to exactly one frame.
    const int frame = engine::Time::frameCount;
    Events::InvokeEvent(EventName::StageBegin, 41002);
    Events::InvokeEvent(EventName::AdShown_REWARDED, "clone");
    EXPECT_TRUE(service->sent.empty()) << "nothing in the frame of the bus event";
    game.Step();
    ASSERT_EQ(service->sent.size(), 2u);
    EXPECT_EQ(service->sent[0], std::make_pair(std::string("level_41002_start"), frame + 1));
    EXPECT_EQ(service->sent[1], std::make_pair(std::string("level_41002_rewarded_show_clone"), frame + 1));

    Events::InvokeEvent(EventName::AdSuccess_REWARDED, "clone");
    // The payload 7 is a number and not a placement name, so the event name ends in "undefined".
    Events::InvokeEvent(EventName::AdFail_REWARDED, 7);
    Events::InvokeEvent(EventName::AdShown_INTERSTITIAL, "level_success");
    // The stage endings carry no level of their own; their names reuse the 41002 given by
    // StageBegin.
    Events::InvokeEvent(EventName::StageSuccess);
    Events::InvokeEvent(EventName::StageFail);
    game.Step();
    // The recorder still holds the first two names, so the full list is compared. It also shows
    // that events raised in one frame leave in the order they were raised.
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_41002_start", "level_41002_rewarded_show_clone",
                                                 "level_41002_rewarded_completed_clone", "level_41002_rewarded_failed_undefined",
                                                 "level_41002_interstitial_show_level_success", "level_41002_completed",
                                                 "level_41002_failed"}));
}

TEST_F(AnalyticsTest, AdEventsBeforeAnyStageUseLevelZero) {
    Events::InvokeEvent(EventName::AdShown_INTERSTITIAL, "arcade_end");
    game.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"level_00000_interstitial_show_arcade_end"});
}

TEST_F(AnalyticsTest, StageProgressionGoesToTheAnalyticsClient) {
    Events::InvokeEvent(EventName::StageBegin, 3001);
    Events::InvokeEvent(EventName::StageSuccess);
    std::vector<sim::Json> progression;
    // The trace is read without a step, since progression does not wait for the next frame as
    // named events do.
    for (const auto& line : game.TraceOfKind("analytics"))
        if (line["name"] == "progression") progression.push_back(line["params"]);
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]["status"], "start");
    // 3001 has four digits, so one leading zero brings it to five.
    EXPECT_EQ(progression[0]["level"], "03001");
    EXPECT_EQ(progression[1]["status"], "complete");
}

TEST(AnalyticsFormatTest, LevelNumbersAndErrorCategories) {
    EXPECT_EQ(Analytics::LevelNumber(12001), "12001");
    EXPECT_EQ(Analytics::LevelNumber(5), "00005");
    EXPECT_EQ(Analytics::LevelString(3001), "level_03001");
    // The codes are matched one by one, not by range: 509 lies between two internal errors but
    // means no fill, and 525 is unknown although 524 and 526 are both no fill.
    const std::vector<std::pair<int, AdError>> codes = {
        {508, AdError::InternalError}, {510, AdError::InternalError}, {509, AdError::NoFill}, {524, AdError::NoFill},
        {526, AdError::NoFill},        {520, AdError::Offline},       {1022, AdError::InvalidRequest},
        {1036, AdError::InvalidRequest}, {1037, AdError::InvalidRequest}, {1023, AdError::UnableToPrecache},
        {525, AdError::Unknown},       {0, AdError::Unknown}};
    for (auto [code, category] : codes) EXPECT_EQ(Analytics::GetAdError(code), category) << code;
}

}  // namespace
