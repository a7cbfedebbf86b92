/*
 * Checks the simulated device services: clock, memory and version, haptics, notifications and
 * store review. A test sets launch settings through Launch, steps the World to let time pass, and
 * reads back what the service recorded. The services take their time from the World's frames, so
 * expected times follow from the number of frames stepped. Review answers arrive on later frames
 * too, and a small component awaits them in a routine.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Haptics.h"
#include "engine/device/LaunchSettings.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/StoreReview.h"
#include "tests/engine/CoreFixture.h"

namespace {

using engine::DateTime;
using engine::DeviceClock;

// Launch settings as a runner gives them, for the life of one test.
class DeviceTest : public coretest::CoreTest {
protected:
    // The source is set globally and outlives the fixture, so it is cleared here to keep one
    // test's settings from reaching the next.
    ~DeviceTest() override { engine::LaunchSettings::SetSource(nullptr); }
    void Launch(engine::LaunchSettings settings) {
        // The lambda holds its own copy of the settings. Changing the caller's object afterwards
        // has no effect until Launch is called again.
        engine::LaunchSettings::SetSource([settings] { return settings; });
        // Restarting after the source is set lets the new World begin under these settings. It
        // also ends the old World, so objects made before a Launch must not be used after it.
        Restart();
    }
};

TEST(DateTimeTest, ParsesFormatsAndCountsAcrossDays) {
    struct Case {
        const char* text;
        bool valid;
    };
    // 2024 is a leap year and 2023 is not, so February 29 is valid in the first alone. The others
    // fail on a 31st of April, hour 24, a space in place of the T, a one-digit month, and empty
    // text.
    const Case cases[] = {
        {"2024-02-29T23:59:59", true}, {"2023-02-29T10:00:00", false}, {"2024-04-31T10:00:00", false},
        {"2024-01-01T24:00:00", false}, {"2024-01-01 10:00:00", false}, {"2024-1-01T10:00:00", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DateTime::Parse(c.text);
        ASSERT_EQ(t.has_value(), c.valid);
        if (t) {
            // Parsing and formatting must be exact inverses for valid text.
            EXPECT_EQ(t->ToString(), c.text);
        }
    }

    DateTime eve = *DateTime::Parse("2023-12-31T23:40:00");
    // 23 hours after 23:40 is 22:40 on the next day, which here also crosses into a new month and
    // year.
    DateTime next = eve.AddSeconds(23 * 3600);
    EXPECT_EQ(next.ToString(), "2024-01-01T22:40:00");
    EXPECT_EQ(next.FormatTimeOfDay(), "22:40:00");
    EXPECT_DOUBLE_EQ(next.SecondsSince(eve), 23 * 3600.0);
    EXPECT_DOUBLE_EQ(eve.SecondsSince(next), -23 * 3600.0);
    EXPECT_EQ(DateTime::FromFields(2024, 13, 1).ToString(), "2025-01-01T00:00:00") << "fields roll over";

    // A stored time of day is read as that time today, even when it was meant for tomorrow.
    auto stored = DateTime::ParseTimeOfDay("00:05:00", next);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ToString(), "2024-01-01T00:05:00");
    // 00:05 lies 22 hours and 35 minutes before 22:40 on the same day, so the difference is -81300
    // seconds.
    EXPECT_LT(stored->SecondsSince(next), 0);
    // The hour needs two digits, and an hour of 25 is refused here rather than rolled over as
    // FromFields does with month 13.
    EXPECT_FALSE(DateTime::ParseTimeOfDay("7:05:00", next));
    EXPECT_FALSE(DateTime::ParseTimeOfDay("25:00:00", next));
}

TEST_F(DeviceTest, TheClockStartsWhereTheLaunchSaysAndAdvancesWithUnscaledTime) {
    EXPECT_EQ(DeviceClock::Now().ToString(), DeviceClock::kDefaultStart);

    engine::LaunchSettings launch;
    launch.clock = "2024-05-10T23:59:30";
    Launch(launch);
    world().StepFrames(60 * 10);
    engine::Time::timeScale = 0;  // game time stands still; the device clock does not
    world().StepFrames(60 * 20);
    // 10 seconds at normal speed and 20 with time stopped make 30, which takes 23:59:30 to
    // midnight and into the next day.
    EXPECT_EQ(DeviceClock::Now().ToString(), "2024-05-11T00:00:00");
    // Game time kept just the first 10 seconds, from before timeScale became 0.
    EXPECT_NEAR(engine::Time::timeExact, 10.0, 1e-9);

    DeviceClock::Set(*DateTime::Parse("2030-01-01T08:00:00"));
    // timeScale is still 0 here, so these 60 frames again move the device clock alone, by one
    // second.
    world().StepFrames(60);
    EXPECT_EQ(DeviceClock::Now().ToString(), "2030-01-01T08:00:01");

    launch.clock = "yesterday";
    Launch(launch);
    EXPECT_EQ(DeviceClock::Now().ToString(), DeviceClock::kDefaultStart);
    // The fixture's log outlives each Restart, so it also holds lines written while the new World
    // was starting.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"device clock", "yesterday"}), 1);
}

TEST_F(DeviceTest, MemoryAndVersionComeFromTheLaunchOrTheDefaults) {
    EXPECT_EQ(engine::Device::SystemMemorySize(), engine::Device::kDefaultMemoryMb);
    EXPECT_EQ(engine::Device::ApplicationVersion(), engine::Device::kBuildVersion);
    // A value set while running must not carry over: after the Launch below, 1899 is expected and
    // not 1200.
    engine::Device::SetSystemMemorySize(1200);
    EXPECT_EQ(engine::Device::SystemMemorySize(), 1200);

    engine::LaunchSettings launch;
    launch.memoryMb = 1899;
    launch.appVersion = "0.9";
    Launch(launch);
    EXPECT_EQ(engine::Device::SystemMemorySize(), 1899);
    EXPECT_EQ(engine::Device::ApplicationVersion(), "0.9");

    EXPECT_FLOAT_EQ(engine::Device::RenderScale(), 1.0f);
    engine::Device::SetRenderScale(0.6f);
    engine::Device::SetRenderScale(0);
    EXPECT_FLOAT_EQ(engine::Device::RenderScale(), 0.6f) << "a scale of 0 is refused";

    engine::Device::OpenUrl("https://example.com/privacy");
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{"https://example.com/privacy"});
}

TEST_F(DeviceTest, HapticsRecordPatternsOnlyWhileOn) {
    using engine::HapticPattern;
    using engine::Haptics;
    Haptics::Play(HapticPattern::SoftImpact);
    world().Step();
    Haptics::Play(HapticPattern::HeavyImpact);
    // Switching off affects later plays only. The two patterns already recorded stay, so three of
    // the four plays end up in the history.
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPattern::Success);
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPattern::Selection);
    const auto& h = Haptics::History();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].pattern, HapticPattern::SoftImpact);
    EXPECT_EQ(h[1].pattern, HapticPattern::HeavyImpact);
    // Played after one frame of 1/60 second, so the entry carries the game time of the call.
    EXPECT_DOUBLE_EQ(h[1].time, 1.0 / 60.0);
    EXPECT_EQ(h[2].pattern, HapticPattern::Selection);
    EXPECT_STREQ(engine::HapticPatternName(h[2].pattern), "Selection");
}

TEST_F(DeviceTest, NotificationsAreScheduledOnARegisteredChannelAndCancelledTogether) {
    using engine::LocalNotifications;
    engine::LocalNotification reminder{"Come back", "Play now", DeviceClock::Now().AddSeconds(24 * 3600), "icon_0",
                                       "icon_1", "default_channel"};
    EXPECT_FALSE(LocalNotifications::Schedule(reminder)) << "no channel yet";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"default_channel", "Come back"}), 1);

    LocalNotifications::RegisterChannel({"default_channel", "Reminder", "Generic notifications", 3});
    // Registering the same id again replaces the channel's details and does not add a second
    // channel.
    LocalNotifications::RegisterChannel({"default_channel", "Reminder", "Renamed", 3});
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].description, "Renamed");

    EXPECT_TRUE(LocalNotifications::Schedule(reminder));
    // The reminder is reused with a new title. The first entry must still read "Come back", so
    // scheduling has to store its own copy.
    reminder.title = "Energy is filled";
    EXPECT_TRUE(LocalNotifications::Schedule(reminder));
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    const auto& first = LocalNotifications::Scheduled()[0];
    EXPECT_EQ(first.title, "Come back");
    // This is the default start of the clock plus 24 hours, so it depends on kDefaultStart being
    // noon on 2024-01-01.
    EXPECT_EQ(first.fireTime.ToString(), "2024-01-02T12:00:00");
    EXPECT_EQ(first.smallIcon, "icon_0");
    EXPECT_EQ(first.largeIcon, "icon_1");

    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // Counts calls to CancelAll, not notifications: two were removed by one call.
    EXPECT_EQ(LocalNotifications::CancelAllCount(), 1);
}

// Awaits the review flows as the game's review routine does.
class ReviewAsker : public engine::Component {
public:
    std::vector<std::string> steps;
    void Ask() { StartRoutine(Flow()); }

private:
    // Each step is written with the frame in which it ran, so the list shows how many frames each
    // await took. A failed request ends the routine before anything is launched.
    engine::Routine Flow() {
        auto request = engine::StoreReview::RequestReviewFlow();
        steps.push_back("asked @" + std::to_string(engine::Time::frameCount));
        engine::ReviewRequestResult result = co_await request;
        steps.push_back(std::string(result.isError ? "error" : "granted") + " @" + std::to_string(engine::Time::frameCount));
        if (result.isError) co_return;
        bool launched = co_await engine::StoreReview::LaunchReviewFlow(result.info);
        steps.push_back(std::string(launched ? "launched" : "not launched") + " @" + std::to_string(engine::Time::frameCount));
    }
};
REFLECT(ReviewAsker)

TEST_F(DeviceTest, TheReviewFlowAnswersOnLaterFramesAndIsRecorded) {
    auto* asker = Make<ReviewAsker>("review");
    world().Step();
    asker->Ask();
    world().StepFrames(3);
    // The first Step brought the frame count to 1, so the request is made in frame 1 and each
    // await costs one more frame. The third frame stepped is spare, which is why the next request
    // starts at 4.
    EXPECT_EQ(asker->steps, (std::vector<std::string>{"asked @1", "granted @2", "launched @3"}));

    engine::StoreReview::SetRequestFails(true);
    asker->steps.clear();
    asker->Ask();
    world().StepFrames(3);
    EXPECT_EQ(asker->steps, (std::vector<std::string>{"asked @4", "error @5"}));
    EXPECT_EQ(engine::StoreReview::RequestCount(), 2);
    // Read before the stray launch below. The failed request counts as a request but led to no
    // launch.
    EXPECT_EQ(engine::StoreReview::LaunchCount(), 1);

    auto stray = engine::StoreReview::LaunchReviewFlow({});
    EXPECT_FALSE(stray.IsCompleted()) << "never inside the call";
    world().Step();
    EXPECT_TRUE(stray.IsCompleted());
    EXPECT_FALSE(stray.Result()) << "a launch without a granted request is an error";
}

}  // namespace
