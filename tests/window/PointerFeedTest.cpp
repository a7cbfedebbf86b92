/*
 * Checks how pointer events that come in between frames turn into touch phases and button clicks.
 * Each test gives the feed its events, calls Flush, then steps the game and reads finger 0 after
 * every frame. That order matters, because a phase is seen only by stepping a frame once the
 * events are flushed. The fixture's button counts its clicks, so some tests check the effect on
 * the interface as well as the phases.
 */
#include "engine/backend/PointerFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Sim.h"

namespace windowtest {
namespace {

using engine::TouchPhase;

// A button in the middle of the screen, 400 x 200 pixels around (540, 1170).
class PointerFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object::Create("events")->AddComponent<engine::EventSystem>();
        engine::Object* canvas = engine::Object::Create("ui");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* button = engine::Object::Create("button", &canvas->transform());
        button->AddComponent<engine::RectTransform>()->sizeDelta = {400, 200};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.AddListener(nullptr, [this] { ++clicks; });
        game.Step();
    }

    // The phase of finger 0 in each of the next `frames` frames ("-" when it is not listed).
    std::vector<std::string> Phases(int frames) {
        std::vector<std::string> out;
        // Steps before it reads, so the first entry belongs to the frame after the call.
        for (int i = 0; i < frames; ++i) {
            game.Step();
            const engine::Touch* t = engine::Input::FindTouch(0);
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            // The phase's number is the index into names, so they must stay in the order of
            // TouchPhase.
            out.push_back(t ? names[static_cast<int>(t->phase)] : "-");
        }
        return out;
    }

    sim::Sim game;
    engine::PointerFeed feed;
    int clicks = 0;
};

// Press and release are flushed together yet spread over two frames, so the button gets a began
// and an ended.
TEST_F(PointerFeedTest, AQuickClickWithinOneFrameStillClicks) {
    feed.Down(0, {540, 1170});
    feed.Up(0, {540, 1170});
    feed.Flush();
    EXPECT_EQ(Phases(3), (std::vector<std::string>{"began", "ended", "-"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFeedTest, ManyMovesInAFrameArriveAsOneMoveToTheLatestPoint) {
    feed.Down(0, {540, 1170});
    feed.Flush();
    // Uses up the began frame, so that the moves below show as a phase of their own.
    game.Step();
    for (float x = 550; x <= 600; x += 10) feed.Move(0, {x, 1170});
    feed.Flush();
    EXPECT_EQ(Phases(1), std::vector<std::string>{"moved"});
    EXPECT_EQ(engine::Input::FindTouch(0)->position, glm::vec2(600, 1170));
    feed.Flush();  // nothing new: the finger rests
    EXPECT_EQ(Phases(1), std::vector<std::string>{"stationary"});
}

TEST_F(PointerFeedTest, AReleaseIsJudgedWhereTheFingerWasLetGo) {
    // Pressed on the button, dragged off it and let go within one frame: no click.
    feed.Down(0, {540, 1170});
    // The button spans x 340 to 740 and y 1070 to 1270, so this point is well outside it.
    feed.Move(0, {100, 100});
    feed.Up(0, {100, 100});
    feed.Flush();
    EXPECT_EQ(Phases(4), (std::vector<std::string>{"began", "moved", "ended", "-"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFeedTest, StrayEventsAreIgnoredAndADoublePressStartsOver) {
    std::vector<std::string> errors;
    // The sink holds errors by reference, so it must be removed before that vector goes out of
    // scope.
    int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level != engine::LogLevel::Info) errors.push_back(text);
    });
    feed.Move(0, {10, 10});
    feed.Up(0, {10, 10});
    feed.Cancel(3);
    feed.Flush();
    EXPECT_EQ(Phases(1), std::vector<std::string>{"-"});

    feed.Down(0, {540, 1170});
    feed.Down(0, {540, 1170});  // the release in between was lost
    feed.Up(0, {540, 1170});
    feed.Flush();
    // The second Down first ends the open press, then begins a new one; both releases fall on the
    // button, hence two clicks.
    EXPECT_EQ(Phases(5), (std::vector<std::string>{"began", "ended", "began", "ended", "-"}));
    EXPECT_EQ(clicks, 2);
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace windowtest
