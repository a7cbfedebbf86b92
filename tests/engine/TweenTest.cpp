/*
 * Runs tweens in a stepped world and checks values, callback order and the exact frame on which
 * things happen. Most tests go through `Value`, which drives the fixture's float from whatever it
 * holds at the time, and `Note`, which stamps a label with the frame number into the shared trace.
 * `StepSeconds` then advances the world at 60 frames a second, so expected frames are the starting
 * frame plus seconds times 60. Coroutine helpers await a tween or a plain wait and store the frame
 * on which they resumed, which lets the two be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace coretest {
namespace {

using engine::Action;
using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::Time;
using engine::Tween;
namespace Tweens = engine::Tweens;

// An empty component that serves as owner for tweens, actions and routines.
class TweenTestHost : public engine::Component {};
REFLECT(TweenTestHost)

class TweenTest : public CoreTest {
protected:
    // A float tween 0 -> `end` on a fresh object, writing into `value`.
    Tween Value(float end, float duration, Ease ease = Ease::Linear) {
        // The start is not passed in: it comes from the getter, so a second tween in one test sets
        // out from where the first left `value`. Linear replaces the default ease to keep expected
        // numbers equal to the elapsed fraction.
        return Tweens::To<float>(host, [this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(ease);
    }
    // An action owned by the host that writes `label` and the frame to the trace.
    Action Note(const std::string& label) {
        // The label is captured by copy because the action runs long after the argument is gone.
        // The frame is read when the action runs, not when it is made.
        return Action(host, [label] { Trace(label + "@" + std::to_string(Time::frameCount)); });
    }
    // Rounds to whole frames, with halves going up: 0.25 seconds is 15 frames, and 0.5 / 60
    // seconds still gives one.
    void StepSeconds(double seconds) { world().StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    TweenTestHost* host = Object::Create("host")->AddComponent<TweenTestHost>();
    float value = 0;
};

// Expected values follow from the curves: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The Back
// eases leave the range 0 to 1 on purpose, and Flash goes up, down and up again, reaching 1 at a
// third and 0 at two thirds.
TEST_F(TweenTest, EasesMapTheirFractions) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::Flash, 1 / 6.0f, 0.5f},      {Ease::Flash, 1 / 3.0f, 1.0f},       {Ease::Flash, 2 / 3.0f, 0.0f},
        {Ease::Flash, 5 / 6.0f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Counts through the enum by number and takes Flash as its last value; an ease placed after
    // Flash would not be reached here. Whatever the curve does in between, it has to begin at 0
    // and end at 1.
    for (int e = 0; e <= static_cast<int>(Ease::Flash); ++e) {
        EXPECT_FLOAT_EQ(engine::EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(engine::EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To<float>(host, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    StepSeconds(0.25);
    // A quarter of the way, OutQuad gives 0.4375 where a linear tween would give 0.25.
    EXPECT_NEAR(value, 0.4375f, 1e-4f);
}

// The handle is taken by value, so it lives in the coroutine for as long as the wait lasts.
// `frame` must outlive the routine, which writes to it on resuming.
engine::Routine AwaitTween(Tween t, int* frame) {
    co_await t.Completion();
    *frame = Time::frameCount;
}
engine::Routine AwaitSeconds(float s, int* frame) {
    co_await engine::WaitSeconds(s);
    *frame = Time::frameCount;
}

// Both are started between frames, so 3 seconds must come to frame start + 180 for each. A tween
// that drifted by one frame against waits would break code that pairs the two.
TEST_F(TweenTest, ThreeSecondTweenEndsOnTheFrameAWaitOfThreeSecondsResumes) {
    int waitFrame = 0;
    host->StartRoutine(AwaitSeconds(3, &waitFrame));
    int start = Time::frameCount;
    Value(1, 3).OnComplete(Note("done"));
    StepSeconds(4);
    EXPECT_EQ(waitFrame, start + 180);
    EXPECT_EQ(trace, (std::vector<std::string>{"done@" + std::to_string(start + 180)}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// The same agreement as above, but with both made inside an update, where the current frame is
// already under way. Neither may count that frame as elapsed time: both end 60 frames after it.
TEST_F(TweenTest, TweenMadeInUpdateEndsWithAWaitMadeThere) {
    auto* probe = Make("probe");
    int waitFrame = 0, madeAt = 0;
    probe->onUpdate = [&](TraceProbe& p) {
        // Zero means not made yet, so the tween and the wait are created in the first update
        // alone.
        if (madeAt) return;
        madeAt = Time::frameCount;
        p.StartRoutine(AwaitSeconds(1, &waitFrame));
        Value(1, 1).OnComplete(Note("done"));
    };
    trace.clear();
    StepSeconds(2);
    EXPECT_EQ(waitFrame, madeAt + 60);
    EXPECT_EQ(CountOf("done@" + std::to_string(madeAt + 60)), 1);
}

// The delay of 0.5 seconds is 30 frames, so the one-second tween completes at frame 90. OnPlay
// does not wait for the delay and comes in the first frame, while OnStart marks the end of the
// delay.
TEST_F(TweenTest, DelayHoldsTheStartAndOnStartComesAfterIt) {
    int start = Time::frameCount;
    Value(1, 1).SetDelay(0.5f).OnPlay(Note("play")).OnStart(Note("start")).OnComplete(Note("complete"));
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(value, 0.0f);
    StepSeconds(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"play@" + std::to_string(start + 1), "start@" + std::to_string(start + 30),
                                               "complete@" + std::to_string(start + 90)}));
}

// Half a second is 30 frames, and the update callback runs in the first and the last of them too.
// Tracing just the first update keeps the trace at three entries, so its place between start and
// complete can be checked.
TEST_F(TweenTest, CallbacksRunInOrderAndUpdateEveryFrame) {
    int updates = 0;
    Value(1, 0.5f)
        .OnStart(Note("start"))
        .OnUpdate(Action(host, [&] {
            ++updates;
            if (updates == 1) Trace("first update");
        }))
        .OnComplete(Note("complete"));
    StepSeconds(1);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0].substr(0, 6), "start@");
    EXPECT_EQ(trace[1], "first update");
    EXPECT_EQ(trace[2].substr(0, 9), "complete@");
    EXPECT_EQ(updates, 30);
}

// With one-second loops from 0 to 1, 1.25 seconds is a quarter into the second loop: Restart gives
// 0.25 and Yoyo, on its way back, 0.75. Incremental adds a whole range per loop, so 1.5 seconds
// gives 1.5. An even number of Yoyo loops ends at 0, an odd number at 1.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
        int completedLoops;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25, 0.25f, 1},     {LoopType::Restart, 3, 3.5, 1.0f, 3},
        {LoopType::Yoyo, 2, 1.25, 0.75f, 1},        {LoopType::Yoyo, 2, 3.0, 0.0f, 2},
        {LoopType::Yoyo, 3, 3.0, 1.0f, 3},          {LoopType::Incremental, 2, 1.5, 1.5f, 1},
        {LoopType::Incremental, 2, 3.0, 2.0f, 2},
    };
    for (const Case& c : cases) {
        // The host is made again after each Restart, and `value` goes back to 0 because the next
        // tween takes its start from it.
        Restart();
        host = Object::Create("host")->AddComponent<TweenTestHost>();
        value = 0;
        int completes = 0;
        Tween t = Value(1, 1).SetLoops(c.loops, c.type).OnComplete(Action(host, [&] { ++completes; }));
        StepSeconds(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
        // A loop lasts one second, so the loop count is also the length in seconds. Stopping
        // exactly on the end counts as over: 3 loops at 3.0 have completed.
        bool over = c.at >= c.loops;
        EXPECT_EQ(completes, over ? 1 : 0);
        if (!over) {
            EXPECT_EQ(t.CompletedLoops(), c.completedLoops);
        }
        EXPECT_EQ(t.IsActive(), !over);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndReportsElapsedWithinTheLoop) {
    Tween t = Value(1, 1).SetLoops(-1, LoopType::Yoyo);
    // Ten whole loops and a quarter. After an even count the yoyo runs forward again, so the value
    // is 0.25 and not 0.75.
    StepSeconds(10.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    t.Kill(true);  // an endless tween completes where its current loop ends
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByHandleWithAndWithoutCompleting) {
    Tween a = Value(1, 1).OnComplete(Note("a"));
    StepSeconds(0.5);
    a.Kill();
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FALSE(a.IsActive());
    StepSeconds(1);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(trace.empty());

    // Starts from the 0.5 that the killed tween left behind. Kill(true) writes the end value and
    // runs the callback at once, without a step.
    Tween b = Value(4, 1).OnComplete(Note("b"));
    StepSeconds(0.25);
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(trace.size(), 1u);
    // Every call on a finished handle, and on an empty one, is harmless.
    b.Kill(true);
    b.Goto(0.5f, true);
    b.SetDelay(1).SetEase(Ease::InSine).OnComplete(Note("again"));
    Tween none;
    none.Kill(true);
    none.Play();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FLOAT_EQ(none.Elapsed(), 0.0f);
    StepSeconds(1);
    // Still one entry: neither the repeated completion nor the callback added to the finished
    // tween has run.
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCallingIn) {
    Object* crown = Object::Create("crown");
    // Unowned actions are used so that no missing owner can explain their silence; it has to come
    // from the tween ending with its target.
    Tween move = Tweens::Move(crown->transform(), glm::vec3(10, 0, 0), 1)
                     .OnUpdate(Action::Unowned([] { Trace("update"); }))
                     .OnComplete(Action::Unowned([] { Trace("complete"); }));
    int resumed = 0;
    host->StartRoutine(AwaitTween(move, &resumed));
    StepSeconds(0.5);
    // Drops the updates of the first half second, leaving room just for calls made after the
    // destruction.
    trace.clear();
    Object::Destroy(crown);
    StepSeconds(2);
    EXPECT_FALSE(move.IsActive());
    // The streamed part is evaluated on failure alone, so front() is not called on an empty trace.
    EXPECT_TRUE(trace.empty()) << trace.front();
    EXPECT_GT(resumed, 0);  // a waiting routine is not left hanging
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// The tween belongs to the host and the action to the listener. Losing the listener costs the
// callback, but the value still reaches 1.
TEST_F(TweenTest, CallbackOwnerGoneIsSkippedWhileTheTweenRuns) {
    Object* listener = Object::Create("listener");
    Value(1, 0.5f).OnComplete(Action(listener, [] { Trace("called"); }));
    Object::Destroy(listener);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, KillTargetStopsOnlyThatObjectsTweens) {
    Object* icon = Object::Create("icon");
    Object* other = Object::Create("other");
    Tween move = Tweens::Move(icon->transform(), glm::vec3(1, 0, 0), 1);
    Tween scale = Tweens::Scale(icon->transform(), 2.0f, 1);
    Tween keep = Tweens::Move(other->transform(), glm::vec3(1, 0, 0), 1);
    StepSeconds(0.5);
    EXPECT_EQ(Tweens::KillTarget(icon), 2);  // the object stands for its transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(keep.IsActive());
    glm::vec3 stopped = icon->transform().position();
    StepSeconds(1);
    EXPECT_EQ(icon->transform().position(), stopped);
    EXPECT_FLOAT_EQ(other->transform().position().x, 1.0f);

    Tween a = Tweens::MoveX(icon->transform(), 5, 1);
    // Here the transform itself is named, and completing puts x at 5 without a step.
    EXPECT_EQ(Tweens::KillTarget(&icon->transform(), true), 1);
    EXPECT_FLOAT_EQ(icon->transform().position().x, 5.0f);
    // The icon's tweens were killed and `keep` ran out during the second step, so KillAll finds
    // exactly these two.
    Value(1, 1);
    Value(2, 1);
    EXPECT_EQ(Tweens::KillAll(), 2);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0;
    Tweens::To<float>(host, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Value(1, 1).SetUnscaled();
    Time::timeScale = 0;
    StepSeconds(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    Time::timeScale = 1;
}

// A new scale applies from then on and does not move what has been covered: 0.25 seconds at double
// speed make 0.5, then 0.5 seconds at half speed add 0.25.
TEST_F(TweenTest, OwnTimeScaleSpeedsItUp) {
    Tween t = Value(1, 1).SetTimeScale(2);
    StepSeconds(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.SetTimeScale(0.5f);
    StepSeconds(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// Goto takes seconds within the tween, not a fraction: 0.5 of 2 seconds gives 0.25. Without the
// second argument it leaves the tween paused, which is why a further second changes nothing.
// Playing from 1.0 for half a second gives 1.5 / 2 = 0.75, and a jump to the very end completes it
// even though it is not told to play.
TEST_F(TweenTest, GotoJumpsAndOptionallyPlays) {
    Tween t = Value(1, 2).SetDelay(5).OnStart(Note("start")).OnComplete(Note("complete"));
    t.Goto(0.5f);  // skips the delay
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    StepSeconds(1);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    t.Goto(1.0f, true);
    StepSeconds(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    t.Goto(2.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1].substr(0, 9), "complete@");
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    Object* box = Object::Create("box");
    float other = 0;
    int start = Time::frameCount;
    // Append places a part after what is there, and Join starts one together with the part
    // appended last. So x fills 0 to 1 second, the joined float 0 to 0.5, the interval reaches
    // 1.5, the callback takes no time, and y runs until 2.5.
    engine::Sequence seq = Tweens::NewSequence(host);
    seq.Append(Tweens::MoveX(box->transform(), 1, 1).SetEase(Ease::Linear).OnComplete(Note("x")))
        .Join(Tweens::To<float>(host, [&] { return other; }, [&](float v) { other = v; }, 3.0f, 0.5f).OnComplete(Note("join")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Append(Tweens::MoveY(box->transform(), 2, 1).OnStart(Note("y start")).OnComplete(Note("y")));
    seq.OnComplete(Note("seq"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    StepSeconds(0.5);
    EXPECT_NEAR(box->transform().position().x, 0.5f, 1e-4f);
    StepSeconds(3);
    auto at = [&](int frame) { return std::to_string(start + frame); };
    // Entries that share a frame keep their order too: the callback at frame 90 precedes the start
    // of y, and y completes before the sequence at 150.
    EXPECT_EQ(trace, (std::vector<std::string>{"join@" + at(30), "x@" + at(60), "callback@" + at(90),
                                               "y start@" + at(90), "y@" + at(150), "seq@" + at(150)}));
    EXPECT_FLOAT_EQ(box->transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(other, 3.0f);
}

TEST_F(TweenTest, RotationGoesTheShortWayUnlessAskedBeyond360) {
    struct Case {
        engine::RotateMode mode;
        float fromYaw, toYaw;
        float midYaw, endYaw;  // as read back, in [0, 360)
    };
    // Shortest reduces 377 to 17, halfway 8.5, and turns -290 into 70, halfway 35. From 180 to
    // 359.9 the gap stays just under half a turn, so the direction is settled: 180 + 89.95 =
    // 269.95. Beyond360 covers the whole 377 and passes 188.5, yet reads back 17 at the end.
    const Case cases[] = {
        {engine::RotateMode::Shortest, 0, 377, 8.5f, 17},
        {engine::RotateMode::Shortest, 0, -290, 35, 70},
        {engine::RotateMode::Shortest, 180, 359.9f, 269.95f, 359.9f},
        {engine::RotateMode::Beyond360, 0, 377, 188.5f, 17},
    };
    for (const Case& c : cases) {
        Object* o = Object::Create("turner");
        o->transform().SetLocalEulerAngles({0, c.fromYaw, 0});
        Tweens::LocalRotate(o->transform(), {0, c.toYaw, 0}, 1, c.mode).SetEase(Ease::Linear);
        StepSeconds(0.5);
        EXPECT_NEAR(o->transform().localEulerAngles().y, c.midYaw, 0.05f) << c.toYaw;
        StepSeconds(0.5);
        EXPECT_NEAR(o->transform().localEulerAngles().y, c.endYaw, 0.05f) << c.toYaw;
    }
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
    Object* bike = Object::Create("bike");
    // The point lies along x and 5 units up. With the Y constraint the height is ignored, leaving
    // a yaw of 90 and no pitch.
    Tweens::LookAt(bike->transform(), glm::vec3(10, 5, 0), 0.5f, engine::AxisConstraint::Y);
    Object* free = Object::Create("free");
    Tweens::LookAt(free->transform(), glm::vec3(0, 10, 10), 0.5f);
    StepSeconds(0.5);
    glm::vec3 e = bike->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 0.05f);
    EXPECT_NEAR(e.x, 0, 0.05f);  // only turned about the vertical axis
    glm::vec3 f = free->transform().forward();
    EXPECT_NEAR(glm::dot(f, glm::normalize(glm::vec3(0, 1, 1))), 1.0f, 1e-4f);
}

TEST_F(TweenTest, RelativeAndFromTakeTheCurrentValue) {
    Object* o = Object::Create("o");
    o->transform().localPosition = {0, 1, 0};
    Tweens::LocalMoveY(o->transform(), 0.2f, 0.2f).SetRelative();
    StepSeconds(0.5);
    EXPECT_NEAR(o->transform().localPosition.y, 1.2f, 1e-5f);
    value = 5;
    // From swaps the roles: the given 1 becomes the start and the current 5 the end. One frame in,
    // the value is about 1 + 4 / 60, within the tolerance of 0.1.
    Value(1, 1).From();  // from 1 back to 5
    StepSeconds(0.5 / 60);
    EXPECT_NEAR(value, 1.0f, 0.1f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, PathRunsThroughItsPointsFacingAhead) {
    Object* rider = Object::Create("rider");
    engine::PathOptions options;
    options.lookAhead = 0.01f;
    options.mode = engine::PathMode::TopDown;
    // The path begins at the rider's own position, the origin, so two legs of 10 are covered in 2
    // seconds at 10 units a second. After 1.5 seconds it is 15 units along, halfway through the
    // second leg and facing along x.
    Tweens::Path(rider->transform(), {{0, 0, 10}, {10, 0, 10}}, 2, options).SetEase(Ease::Linear);
    StepSeconds(0.5);  // a quarter of the 20 units
    EXPECT_NEAR(glm::length(rider->transform().position() - glm::vec3(0, 0, 5)), 0, 1e-3f);
    EXPECT_NEAR(rider->transform().eulerAngles().y, 0, 0.1f);
    StepSeconds(1);
    EXPECT_NEAR(glm::length(rider->transform().position() - glm::vec3(5, 0, 10)), 0, 1e-3f);
    EXPECT_NEAR(rider->transform().eulerAngles().y, 90, 0.1f);
    StepSeconds(1);
    EXPECT_NEAR(glm::length(rider->transform().position() - glm::vec3(10, 0, 10)), 0, 1e-4f);

    // A smooth path passes through its points too.
    Object* smooth = Object::Create("smooth");
    options.type = engine::PathType::CatmullRom;
    Tweens::Path(smooth->transform(), {{0, 0, 10}, {10, 0, 10}}, 2, options).SetEase(Ease::Linear);
    StepSeconds(2.1);
    EXPECT_NEAR(glm::length(smooth->transform().position() - glm::vec3(10, 0, 10)), 0, 1e-4f);
}

TEST_F(TweenTest, RoutineAwaitsCompletionAndAKilledTween) {
    int done = 0, killed = 0, empty = 0;
    int start = Time::frameCount;
    host->StartRoutine(AwaitTween(Value(1, 1), &done));
    Tween k = Value(1, 5);
    host->StartRoutine(AwaitTween(k, &killed));
    // The routine runs inside StartRoutine up to its first real wait. An empty handle gives none,
    // so `empty` is set before the world steps.
    host->StartRoutine(AwaitTween(Tween(), &empty));
    EXPECT_EQ(empty, start);  // nothing to wait for
    StepSeconds(0.5);
    // Killed between frames 30 and 31, so its waiter resumes in the next frame.
    k.Kill();
    StepSeconds(1);
    EXPECT_EQ(done, start + 61);  // resumed in the routines pass after the tween ended
    EXPECT_EQ(killed, start + 31);
}

}  // namespace
}  // namespace coretest
