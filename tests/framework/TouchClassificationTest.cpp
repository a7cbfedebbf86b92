/*
 * Feeds simulated fingers to the input module and checks which touch events reach the bus and how
 * each gesture is classified. TouchController and MultiTouchHandler sit on one object, and the
 * fixture logs five bus events in a single list that the tests filter by name. Input is queued
 * first and takes effect when the world steps, so each phase of a gesture normally gets a frame of
 * its own. Positions are in pixels with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Events.h"
#include "framework/MultiTouchHandler.h"
#include "framework/TouchController.h"

namespace touch_test {

using engine::Boxed;
using QZGameBase::EventName;
using QZGameBase::Events;
using QZGameBase::MultiTouchHandler;
using QZGameBase::TouchController;
using QZGameBase::TouchType;

struct Heard {
    EventName name;
    int value;
};

// A scene with both touch components on a 1000 x 2000 screen and a log of what reached the bus.
class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        engine::Screen::SetSize(1000, 2000);
        engine::Object* o = engine::Object::Create("input");
        controller = o->AddComponent<TouchController>();
        handler = o->AddComponent<MultiTouchHandler>();
        // Each listener captures its event name by value, because the loop variable is gone by the
        // time the event fires.
        for (EventName n : {EventName::TouchBegin, EventName::TouchHold, EventName::TouchEnd, EventName::PlayerInputActive,
                            EventName::PlayerInputDecided})
            Events::AddEvent(n, Events::Listener::FromFunction([this, n](const Boxed& b) { heard.push_back({n, b.AsInt(-99)}); }, "log"));
        // One frame passes before any touch, so both components are running when a test sends its
        // first input.
        world.Step();
    }

    engine::InputModule& input() { return engine::InputModule::Get(); }

    std::vector<int> Of(EventName name) const {
        std::vector<int> out;
        for (const Heard& h : heard)
            if (h.name == name) out.push_back(h.value);
        return out;
    }

    // Down at `from`, moved in equal steps to `from + by` over `moveFrames` frames, held in
    // place for `stillFrames`, then lifted.
    void Drag(int finger, glm::vec2 from, glm::vec2 by, int moveFrames, int stillFrames) {
        input().BeginTouch(finger, from);
        world.Step();
        // With no move frames the loop is skipped, and so is its division by zero. Otherwise the
        // last step has a factor of exactly 1 and ends on the full distance; 300 px over 6 frames
        // moves 50 px a frame.
        for (int i = 1; i <= moveFrames; ++i) {
            input().MoveTouch(finger, from + by * (static_cast<float>(i) / static_cast<float>(moveFrames)));
            world.Step();
        }
        world.StepFrames(stillFrames);
        input().EndTouch(finger);
        world.Step();
    }

    engine::World world;
    TouchController* controller = nullptr;
    MultiTouchHandler* handler = nullptr;
    std::vector<Heard> heard;
};

TEST_F(TouchTest, DragsAreClassifiedByDistanceDirectionAndTime) {
    struct Case {
        const char* name;
        glm::vec2 by;
        int moveFrames, stillFrames;
        TouchType expected;
    };
    // 4 % of the 1000 px width is 40 px; a still touch is a hold after 0.2 s (12 frames).
    const Case cases[] = {
        {"released after 0.1 s", {0, 0}, 0, 5, TouchType::Tap},
        {"held 0.3 s", {0, 0}, 0, 17, TouchType::TapAndHold},
        {"moved 30 px and held 0.3 s", {30, 0}, 3, 15, TouchType::TapAndHold},
        {"moved 39 px quickly", {0, 39}, 3, 0, TouchType::Tap},
        {"up", {0, 300}, 6, 0, TouchType::SwipeUp},
        {"down", {0, -300}, 6, 0, TouchType::SwipeDown},
        {"right", {300, 0}, 6, 0, TouchType::SwipeRight},
        {"left", {-300, 0}, 6, 0, TouchType::SwipeLeft},
        {"45 degrees up-right goes up", {200, 200}, 6, 0, TouchType::SwipeUp},
        {"a little more right than up", {202, 200}, 6, 0, TouchType::SwipeRight},
        {"45 degrees down-left goes down", {-200, -200}, 6, 0, TouchType::SwipeDown},
        {"45 degrees up-left goes up", {-200, 200}, 6, 0, TouchType::SwipeUp},
        {"a little more left than down", {-202, -200}, 6, 0, TouchType::SwipeLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The begin takes a frame too: 17 still frames make 18 from touch to lift, which is 0.3 s,
        // and 5 make 6, which is 0.1 s.
        Drag(0, {500, 1000}, c.by, c.moveFrames, c.stillFrames);
        // Asserted and not just expected, since the next line reads the first entry.
        ASSERT_EQ(Of(EventName::PlayerInputDecided).size(), 1u);
        EXPECT_EQ(Of(EventName::PlayerInputDecided)[0], static_cast<int>(c.expected));
        EXPECT_EQ(Of(EventName::TouchBegin), std::vector<int>{0});
        EXPECT_EQ(Of(EventName::TouchEnd), std::vector<int>{0});
        // One running classification per frame between the begin and the end.
        EXPECT_EQ(Of(EventName::PlayerInputActive).size(), static_cast<size_t>(c.moveFrames + c.stillFrames));
    }
}

TEST_F(TouchTest, ATouchWithoutHoldsEndsWithASpeedOfZero) {
    // Begin and end are queued without a frame between them, so the touch has no hold from which a
    // speed could be measured. The result must be a plain 0; a NaN would fail the comparison as
    // well.
    input().BeginTouch(0, {500, 1000});
    input().EndTouch(0);
    world.StepFrames(2);
    EXPECT_EQ(Of(EventName::PlayerInputDecided), std::vector<int>{static_cast<int>(TouchType::Tap)});
    EXPECT_EQ(MultiTouchHandler::TouchEndSpeed(), 0.0f);
}

// The hold lays its direction on the ground, and the classification that follows clears it
// again, so after a hold it reads zero.
TEST_F(TouchTest, AHoldsDirectionIsClearedByItsClassification) {
    input().BeginTouch(0, {500, 1000});
    world.Step();
    input().MoveTouch(0, {500, 1300});
    world.Step();
    EXPECT_EQ(*MultiTouchHandler::InputDirection, glm::vec3(0.0f));
    // Only the direction is cleared. The delta still holds the 300 px moved in the last frame.
    EXPECT_EQ(MultiTouchHandler::TouchDelta(), glm::vec2(0, 300));
}

TEST_F(TouchTest, ASecondFingerTakesOverTheClassifier) {
    input().BeginTouch(0, {500, 1000});
    world.Step();
    input().BeginTouch(1, {200, 500});
    world.Step();
    // The two fingers go different ways, finger 1 up and finger 0 to the right, each by 400 px.
    // The swipe reported at the end therefore tells which one was followed.
    input().MoveTouch(1, {200, 900});
    input().MoveTouch(0, {900, 1000});
    world.Step();
    // Lifting the first finger still raises its TouchEnd, but no decision, because the classifier
    // has moved on to the finger that came down later.
    input().EndTouch(0);
    world.Step();
    EXPECT_TRUE(Of(EventName::PlayerInputDecided).empty()) << "the first finger is no longer followed";
    input().EndTouch(1);
    world.Step();
    EXPECT_EQ(Of(EventName::TouchBegin), (std::vector<int>{0, 1}));
    EXPECT_EQ(Of(EventName::TouchEnd), (std::vector<int>{0, 1}));
    EXPECT_EQ(Of(EventName::PlayerInputDecided), std::vector<int>{static_cast<int>(TouchType::SwipeUp)});
}

TEST_F(TouchTest, ACancelledTouchKeepsItsFingerMarkedUntilAnEnd) {
    input().BeginTouch(0, {500, 1000});
    world.Step();
    input().CancelTouch(0);
    world.Step();
    // A cancel raises no TouchEnd and leaves the finger marked as down. The next begin of that
    // finger is swallowed because of it, and only a real end frees the finger for a new
    // TouchBegin.
    EXPECT_EQ(Of(EventName::TouchEnd).size(), 0u);
    input().BeginTouch(0, {500, 1000});
    world.Step();
    EXPECT_EQ(Of(EventName::TouchBegin).size(), 1u) << "the finger is still marked touching";
    input().EndTouch(0);
    world.Step();
    EXPECT_EQ(Of(EventName::TouchEnd).size(), 1u);
    input().BeginTouch(0, {500, 1000});
    world.Step();
    EXPECT_EQ(Of(EventName::TouchBegin).size(), 2u);
}

TEST_F(TouchTest, NothingIsReportedWhileTouchIsDisabled) {
    TouchController::IsTouchEnabled = false;
    // Long enough to be a swipe, so with touch enabled it would show up in the log.
    Drag(0, {500, 1000}, {0, 300}, 6, 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, ATouchThatStartsOnAButtonRaisesNothing) {
    engine::Object::Create("events")->AddComponent<engine::EventSystem>();
    engine::Object* canvas = engine::Object::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* button = engine::Object::Create("button", &canvas->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    // Both anchors sit in the canvas's corner, so the anchored position can be given in the same
    // pixels as the touch.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->sizeDelta = {300, 120};
    rect->SetAnchoredPosition({300, 1600});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    world.Step();

    // The drag travels 300 px up from a button only 120 px high and so ends outside it. It must
    // stay silent all the same, since the place where a touch starts is what counts.
    Drag(0, {300, 1600}, {0, 300}, 6, 0);
    EXPECT_TRUE(heard.empty());
    Drag(0, {700, 600}, {0, 300}, 6, 0);
    EXPECT_EQ(Of(EventName::TouchBegin).size(), 1u) << "a touch off the interface is reported";
}

TEST_F(TouchTest, TheClassifierRestsFromALevelsEndUntilShortlyAfterTheNextBegin) {
    Events::InvokeEvent(EventName::LevelEnd);
    Drag(0, {500, 1000}, {0, 300}, 6, 0);
    EXPECT_TRUE(Of(EventName::PlayerInputDecided).empty());
    // Only the classification rests. The plain touch events keep coming between levels.
    EXPECT_EQ(Of(EventName::TouchEnd).size(), 1u);

    Events::InvokeEvent(EventName::LevelBegin);
    // The 0.1 s are 6 frames. The test looks after 5 and after 7 and leaves out the frame on the
    // boundary, where rounding could tip it either way.
    world.StepFrames(5);  // < 0.1 s
    EXPECT_FALSE(handler->inputActive);
    world.StepFrames(2);
    EXPECT_TRUE(handler->inputActive);
    Drag(0, {500, 1000}, {0, 300}, 6, 0);
    // The log was not cleared, so the single entry also confirms that the earlier drag produced no
    // late decision.
    EXPECT_EQ(Of(EventName::PlayerInputDecided).size(), 1u);
}

}  // namespace touch_test
