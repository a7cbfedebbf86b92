/*
 * Checks the daily reminder, the store review that is asked for once, and objects that hide in
 * review mode. A test adds the component to a new object and steps the game so that it starts,
 * then reads what reached the device side: scheduled notifications, or counts of review requests
 * and launches. The device clock and the remote settings are plain static state, so a test sets
 * them before the step or call that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/StoreReview.h"
#include "engine/store/Prefs.h"
#include "game/shell/HideIfReviewMode.h"
#include "game/shell/Notifications.h"
#include "game/shell/RemoteConfig.h"
#include "game/shell/ReviewPopUp.h"
#include "tests/support/Sim.h"

namespace {

// The text must be a valid date and time, as the parse result is used unchecked.
engine::DateTime At(const char* text) { return *engine::DateTime::Parse(text); }

TEST(NotificationTest, TheDailyReminderFallsADayLaterButNeverInTheLastHour) {
    struct Case {
        const char* start;
        const char* fires;
    };
    // A start in hour 23 fires 23 hours later instead of 24: 23:40 gives 22:40 the next day. The
    // edges are covered too: 22:59 keeps its time, 23:00 already moves to 22:00, and that case
    // also crosses into a new year.
    for (const Case& c : {Case{"2024-03-10T10:15:00", "2024-03-11T10:15:00"}, Case{"2024-03-10T00:00:00", "2024-03-11T00:00:00"},
                          Case{"2024-03-10T22:59:00", "2024-03-11T22:59:00"}, Case{"2024-03-10T23:40:00", "2024-03-11T22:40:00"},
                          Case{"2024-12-31T23:00:00", "2025-01-01T22:00:00"}}) {
        SCOPED_TRACE(c.start);
        sim::Sim game;
        // Has to come before the component starts, because the fire time is counted from the clock
        // at that moment.
        engine::DeviceClock::Set(At(c.start));
        engine::Object::Create("QZ Extensions")->AddComponent<Notifications>();
        game.Step();
        const auto& pending = engine::LocalNotifications::Scheduled();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].fireTime.ToString(), c.fires);
        EXPECT_EQ(pending[0].title, "Things are heating up!");
        EXPECT_EQ(pending[0].text, "Play now and avoid wrong decisions");
        EXPECT_EQ(pending[0].smallIcon, "icon_0");
        EXPECT_EQ(pending[0].largeIcon, "icon_1");
        EXPECT_EQ(pending[0].channelId, "default_channel");
    }
}

TEST(NotificationTest, ANewStartReplacesThePendingReminder) {
    sim::Sim game;
    engine::DeviceClock::Set(At("2024-03-10T10:15:00"));
    engine::Object::Create("QZ Extensions")->AddComponent<Notifications>();
    game.Step();
    ASSERT_TRUE(*Notifications::Instance);
    EXPECT_TRUE(Notifications::Instance->Get()->isReady);
    ASSERT_EQ(engine::LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(engine::LocalNotifications::Channels()[0].name, "Reminder");
    EXPECT_EQ(engine::LocalNotifications::Channels()[0].description, "Generic notifications");

    // The second start is at 18:00 on the same day. Only its reminder may be left; the one set for
    // 10:15 the next morning must be gone.
    engine::DeviceClock::Set(At("2024-03-10T18:00:00"));
    engine::Object::Create("Again")->AddComponent<Notifications>();
    game.Step(2);
    const auto& pending = engine::LocalNotifications::Scheduled();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTime.ToString(), "2024-03-11T18:00:00");
    EXPECT_EQ(engine::Object::FindObjectsOfType<Notifications>().size(), 1u) << "the older one is destroyed";
}

TEST(NotificationTest, RemindersOffScheduleNothingButOthersMaySchedule) {
    sim::Sim game;
    // Turned off before the component starts, since that is when the daily reminder would be
    // scheduled.
    RemoteConfig::SendNotification1Day = false;
    engine::DeviceClock::Set(At("2024-03-10T10:00:00"));
    auto* n = engine::Object::Create("QZ Extensions")->AddComponent<Notifications>();
    game.Step();
    EXPECT_TRUE(engine::LocalNotifications::Scheduled().empty());
    // The numbers are hours, minutes and seconds from now: 10:00:00 plus 0, 30 and 15 gives
    // 10:30:15. The switch holds back only the daily reminder, not a direct call.
    n->SetNotification("Energy", "Energy is filled", 0, 30, 15);
    ASSERT_EQ(engine::LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(engine::LocalNotifications::Scheduled()[0].fireTime.ToString(), "2024-03-10T10:30:15");
}

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object::Create("QZ Extensions")->AddComponent<ReviewPopUp>();
        // Lets the component start before a test makes its first static AskReview call.
        game.Step();
    }
    sim::Sim game;
};

TEST_F(ReviewTest, TheReviewIsAskedOnceFromTheRemoteLevelOn) {
    ReviewPopUp::AskReview(1000000);
    game.Step(5);
    EXPECT_EQ(engine::StoreReview::RequestCount(), 0) << "the default level is never reached";

    RemoteConfig::RequestReviewLevel = 5;
    ReviewPopUp::AskReview(4);
    game.Step(5);
    EXPECT_EQ(engine::StoreReview::RequestCount(), 0);
    ReviewPopUp::AskReview(5);
    // Checked before any frame has run: the once is spent inside the call itself, while the
    // request is given five frames to go through.
    EXPECT_EQ(engine::Prefs::GetInt("IsReviewPopUpShown", 0), 1);
    game.Step(5);
    EXPECT_EQ(engine::StoreReview::RequestCount(), 1);
    EXPECT_EQ(engine::StoreReview::LaunchCount(), 1);
    // Level 6 is past the remote level as well, so only the saved flag can stop this second
    // request.
    ReviewPopUp::AskReview(6);
    game.Step(5);
    EXPECT_EQ(engine::StoreReview::RequestCount(), 1);
}

TEST_F(ReviewTest, AFailedRequestStillSpendsTheOnceAndReviewModeAsksNothing) {
    RemoteConfig::RequestReviewLevel = 2;
    RemoteConfig::ReviewMode = true;
    ReviewPopUp::AskReview(3);
    // Review mode must leave the once unspent, or the same call below, with the mode off, would
    // ask nothing.
    game.Step(5);
    EXPECT_EQ(engine::StoreReview::RequestCount(), 0);
    EXPECT_FALSE(ReviewPopUp::IsReviewPopUpShown());

    RemoteConfig::ReviewMode = false;
    engine::StoreReview::SetRequestFails(true);
    ReviewPopUp::AskReview(3);
    game.Step(5);
    // The failed request is counted but launches nothing, and the flag stays set, so it isn't
    // tried again at a later level.
    EXPECT_EQ(engine::StoreReview::RequestCount(), 1);
    EXPECT_EQ(engine::StoreReview::LaunchCount(), 0);
    EXPECT_TRUE(ReviewPopUp::IsReviewPopUpShown());
}

TEST(ReviewModeTest, ObjectsHideAQuarterSecondAfterStartInReviewMode) {
    for (bool reviewMode : {true, false}) {
        sim::Sim game;
        RemoteConfig::ReviewMode = reviewMode;
        engine::Object* badge = engine::Object::Create("badge");
        badge->AddComponent<HideIfReviewMode>();
        // Looks at 0.2 s and 0.3 s, either side of the quarter second. Outside review mode the
        // badge must still be there at the second look.
        game.StepSeconds(0.2);
        EXPECT_TRUE(badge->activeSelf());
        game.StepSeconds(0.1);
        EXPECT_EQ(badge->activeSelf(), !reviewMode);
    }
}

}  // namespace
