/*
 * Feeds touches, text and screen sizes in through InputModule and Screen, and reads them back
 * through the static Input and Screen queries. Injected touches and text are queued, and
 * world().Step() turns the queue into that frame's state, so the tests inject, step and then
 * compare. Touches() flattens the touch list into one string, which lets a table row describe a
 * whole frame. Refused calls are checked by their return value where they have one, and by the
 * errors the fixture's log captured.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"

namespace coretest {
namespace {

using engine::Input;
using engine::InputModule;

// The switch has no default, so a compiler can warn about a phase that was not handled. The final
// return covers values outside the enumerators.
const char* PhaseName(engine::TouchPhase p) {
    switch (p) {
        case engine::TouchPhase::Began: return "Began";
        case engine::TouchPhase::Moved: return "Moved";
        case engine::TouchPhase::Stationary: return "Stationary";
        case engine::TouchPhase::Ended: return "Ended";
        case engine::TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// This frame's touches in one line: "1 Moved 130,180 +30,-20 | 2 Began 500,500".
std::string Touches() {
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        engine::Touch t = Input::GetTouch(i);
        char line[96];
        // The separator goes before every touch but the first, judged by whether out is still
        // empty. %g drops trailing zeros, so 100.0f prints as 100.
        std::snprintf(line, sizeof line, "%s%d %s %g,%g", out.empty() ? "" : " | ", t.fingerId, PhaseName(t.phase), t.position.x,
                      t.position.y);
        out += line;
        // The delta is left out when it is zero, so a finger that began or stayed still prints its
        // position alone.
        if (t.deltaPosition != glm::vec2(0.0f)) {
            std::snprintf(line, sizeof line, " %+g,%+g", t.deltaPosition.x, t.deltaPosition.y);
            out += line;
        }
    }
    return out;
}

class InputTouchTest : public CoreTest {};

TEST_F(InputTouchTest, PhasesAdvanceOneFrameAtATime) {
    auto& in = InputModule::Get();
    // One row is one frame: inject runs before the step, and the other members are what Input must
    // report after it.
    struct Frame {
        std::function<void()> inject;
        std::string touches;
        bool held, pressed, released;
        glm::vec2 pointer;
    };
    // The rows form one continuous sequence, so each depends on those before it. The pointer
    // follows finger 1 while it is down: finger 2 beginning sets no press, and its cancel sets no
    // release. With no touches left, the pointer keeps its last position, such as 130,180.
    const Frame frames[] = {
        {[&] { in.BeginTouch(1, {100, 200}); }, "1 Began 100,200", true, true, false, {100, 200}},
        {[] {}, "1 Stationary 100,200", true, false, false, {100, 200}},
        {[&] {
             in.MoveTouch(1, {130, 180});
             in.BeginTouch(2, {500, 500});
         },
         "1 Moved 130,180 +30,-20 | 2 Began 500,500", true, false, false, {130, 180}},
        // A move to where the finger already is reads as still; a cancelled finger reports once.
        {[&] {
             in.MoveTouch(1, {130, 180});
             in.CancelTouch(2);
         },
         "1 Stationary 130,180 | 2 Canceled 500,500", true, false, false, {130, 180}},
        {[&] { in.EndTouch(1); }, "1 Ended 130,180", false, false, true, {130, 180}},
        {[] {}, "", false, false, false, {130, 180}},
        // Queued together, a tap still takes two frames.
        {[&] {
             in.BeginTouch(3, {10, 20});
             in.EndTouch(3);
         },
         "3 Began 10,20", true, true, false, {10, 20}},
        {[] {}, "3 Ended 10,20", false, false, true, {10, 20}},
        {[] {}, "", false, false, false, {10, 20}},
    };
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        f.inject();
        // Applies what inject queued. An End queued behind a Begin of the same finger waits for
        // the next step, which is why the row after the tap injects nothing and still expects
        // Ended.
        world().Step();
        EXPECT_EQ(Touches(), f.touches);
        EXPECT_EQ(Input::PointerHeld(), f.held);
        EXPECT_EQ(Input::PointerPressedThisFrame(), f.pressed);
        EXPECT_EQ(Input::PointerReleasedThisFrame(), f.released);
        EXPECT_EQ(Input::pointerPosition(), f.pointer);
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(InputTouchTest, ChangesThatMakeNoSenseAreRefusedAndLogged) {
    auto& in = InputModule::Get();
    // Finger 4 was never put down, so both calls are refused at once, without waiting for a step.
    EXPECT_FALSE(in.EndTouch(4));
    EXPECT_FALSE(in.MoveTouch(4, {1, 1}));
    ASSERT_TRUE(in.BeginTouch(4, {5, 5}));
    EXPECT_FALSE(in.BeginTouch(4, {9, 9}));  // already down once the queue has run
    world().Step();
    EXPECT_EQ(Touches(), "4 Began 5,5");
    // One error from EndTouch and one from MoveTouch. The refused BeginTouch is counted separately
    // below.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"finger 4", "not down"}), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"finger 4", "already down"}), 1);

    // Out of range reads an empty touch and says so, rather than reading past the list.
    engine::Touch none = Input::GetTouch(1);
    // The list holds one touch, at index 0, so index 1 is the first one past its end.
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"no touch 1"}), 1);
    // FindTouch takes a finger id where GetTouch takes an index, and it answers an unknown id with
    // null.
    EXPECT_EQ(Input::FindTouch(4)->position, glm::vec2(5, 5));
    EXPECT_EQ(Input::FindTouch(7), nullptr);
}

TEST_F(InputTouchTest, KeyboardTextLastsOneFrame) {
    InputModule::Get().TypeText("Mi");
    InputModule::Get().TypeText("a");
    // Typed text stays invisible until the step. Both calls then arrive joined in the order they
    // were made, and the following step empties the string again.
    EXPECT_EQ(Input::inputString(), "");
    world().Step();
    EXPECT_EQ(Input::inputString(), "Mia");
    world().Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTouchTest, ScreenSizeIsAPhoneUntilSetAndRefusesNoSize) {
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 2340);
    engine::Screen::SetSize(720, 1280);
    engine::Screen::SetSize(0, 1280);
    // The refused call changed neither dimension. Its height equals the one already set, so the
    // width of 720 is what proves it.
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1280);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"screen", "0 x 1280"}), 1);
    Restart();  // a new process starts from the default
    EXPECT_EQ(engine::Screen::width(), 1080);
}

}  // namespace
}  // namespace coretest
