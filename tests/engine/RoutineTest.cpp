/*
 * Checks when routines, which are coroutines owned by a component, start, suspend, resume and end.
 * Routines and the TraceProbe hooks write to the shared trace, so the entry before a resumption
 * tells which pass of the frame it happened in, while counters and frame numbers tell when and how
 * often. Table-driven tests call Restart before each case to get a new world, and set the time
 * scale or fixed step after it. A frame result of -1 means that the routine never resumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Routine.h"

namespace coretest {
namespace {

using engine::NextFrame;
using engine::Object;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using Lines = std::vector<std::string>;

// Owns routines without writing anything to the trace itself.
class RoutineHost : public engine::Component {};
REFLECT(RoutineHost)

// Writes "r.started", awaits `wait`, then writes "r.resumed" and the frame it resumed in.
template <class Wait>
Routine AwaitOnce(Wait wait, int* frame) {
    // The wait is a by-value parameter, so it lives in the coroutine's own frame across the
    // suspension. The result is written through a pointer and only after the wait, so the caller
    // has to keep the int alive while the routine can still resume.
    Trace("r.started");
    co_await wait;
    *frame = Time::frameCount;
    Trace("r.resumed");
}

// Ends in the frame its wait ends, and a routine awaiting it goes on in that same frame. Delay(0)
// still takes one frame.
Routine Delay(float seconds) { co_await engine::WaitSeconds(seconds); }
// The co_return makes this a coroutine although it never suspends; it is finished as soon as it is
// started.
Routine Immediate() { co_return; }

// Has no end of its own, so the count is the number of frames in which it was resumed before
// something stopped it.
Routine Ticker(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}
// Puts a parent routine above the ticking one, to show that stopping the parent reaches the child
// it awaits.
Routine TickerInside(int* ticks) { co_await Ticker(ticks); }

template <class MakeWait>
Routine Loop(MakeWait make, int* count) {
    // Each turn makes a new wait through the factory, so the wait begins at the very moment the
    // previous one resumed.
    for (;;) {
        co_await make();
        ++*count;
    }
}

// Looks at the first occurrence only. The two words in brackets cover an entry that is absent and
// one with nothing before it; neither matches a real trace entry, so a comparison then fails with
// a readable value.
std::string EntryBefore(const std::string& entry) {
    auto it = std::find(trace.begin(), trace.end(), entry);
    if (it == trace.end()) return "(never)";
    return it == trace.begin() ? "(first)" : *(it - 1);
}

class RoutineTest : public CoreTest {
protected:
    RoutineHost* Host(const std::string& name = "o", Object* parent = nullptr) { return Make<RoutineHost>(name, parent); }
};

// The cases' hooks capture this by reference and run in later frames, so it has to outlive the
// stepping of its case.
struct WaitContext {
    TraceProbe* u;  // writes u.FixedUpdate, u.Update and u.LateUpdate around the routine passes
    RoutineHost* host;
    // Copies of a Signal share one state, and the cases depend on it: the waiting routine holds a
    // copy, while the hooks fire this one.
    engine::Signal signal;
};

// Each wait resumes in one definite frame and pass: "after" is the trace entry just before the
// resumption (u.FixedUpdate: the fixed step; u.Update: the routines pass; u.LateUpdate: the end
// of the frame; r.started: it did not suspend at all).
TEST_F(RoutineTest, EachWaitResumesInItsFrameAndPass) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine(WaitContext&, int*)> make;
        // Frame 0 is the time before the first Step, so it is expected where the routine went
        // straight through its wait.
        int frame;
        const char* after;
    };
    using namespace engine;
    // Scaled waits follow the game clock: 0.5 s at scale 0.5 gains 1/120 s per frame and takes 60
    // frames. Real waits ignore the scale and take 30 frames even when it is 0.
    const std::vector<Case> cases = {
        {"WaitSeconds(0)", 1, [](WaitContext&, int* f) { return AwaitOnce(WaitSeconds(0), f); }, 1, "u.Update"},
        {"NextFrame", 1, [](WaitContext&, int* f) { return AwaitOnce(NextFrame(), f); }, 1, "u.Update"},
        {"WaitSeconds(0.5)", 1, [](WaitContext&, int* f) { return AwaitOnce(WaitSeconds(0.5f), f); }, 30, "u.Update"},
        {"WaitSeconds(0.5) at time scale 0.5", 0.5f, [](WaitContext&, int* f) { return AwaitOnce(WaitSeconds(0.5f), f); }, 60,
         "u.Update"},
        {"WaitRealSeconds(0.5) at time scale 0.5", 0.5f,
         [](WaitContext&, int* f) { return AwaitOnce(WaitRealSeconds(0.5f), f); }, 30, "u.Update"},
        {"WaitRealSeconds(0.5) at time scale 0", 0, [](WaitContext&, int* f) { return AwaitOnce(WaitRealSeconds(0.5f), f); },
         30, "u.Update"},
        {"EndOfFrame", 1, [](WaitContext&, int* f) { return AwaitOnce(EndOfFrame(), f); }, 1, "u.LateUpdate"},
        {"EndOfFrame at time scale 0", 0, [](WaitContext&, int* f) { return AwaitOnce(EndOfFrame(), f); }, 1, "u.LateUpdate"},
        {"WaitFixed (the first 0.02 s step falls in frame 2)", 1, [](WaitContext&, int* f) { return AwaitOnce(WaitFixed(), f); },
         2, "u.FixedUpdate"},
        {"WaitUntil", 1,
         [](WaitContext&, int* f) { return AwaitOnce(WaitUntil([] { return Time::frameCount >= 5; }), f); }, 5, "u.Update"},
        {"WaitWhile", 1,
         [](WaitContext&, int* f) { return AwaitOnce(WaitWhile([] { return Time::frameCount < 5; }), f); }, 5, "u.Update"},
        {"WaitUntil already true", 1, [](WaitContext&, int* f) { return AwaitOnce(WaitUntil([] { return true; }), f); }, 0,
         "r.started"},
        {"a child routine", 1, [](WaitContext&, int* f) { return AwaitOnce(Delay(1.0f), f); }, 60, "u.Update"},
        {"a child routine that never waits", 1, [](WaitContext&, int* f) { return AwaitOnce(Immediate(), f); }, 0,
         "r.started"},
        {"a RoutineHandle", 1,
         [](WaitContext& w, int* f) { return AwaitOnce(w.host->StartRoutine(Delay(1.0f)), f); }, 60, "u.Update"},
        {"a RoutineHandle of a finished routine", 1,
         [](WaitContext& w, int* f) { return AwaitOnce(w.host->StartRoutine(Immediate()), f); }, 0, "r.started"},
        {"a Signal fired in Update", 1,
         [](WaitContext& w, int* f) {
             // Update comes before the routines pass, so a signal fired here resumes its waiter
             // later in the same frame.
             w.u->onUpdate = [&w](TraceProbe&) {
                 if (Time::frameCount == 4) w.signal.Fire();
             };
             return AwaitOnce(w.signal, f);
         },
         4, "u.Update"},
        {"a Signal fired in LateUpdate", 1,
         [](WaitContext& w, int* f) {
             // By LateUpdate the frame's routines pass is over, so the waiter has to wait for the
             // pass of frame 5.
             w.u->onLateUpdate = [&w](TraceProbe&) {
                 if (Time::frameCount == 4) w.signal.Fire();
             };
             return AwaitOnce(w.signal, f);
         },
         5, "u.Update"},
        {"a Signal fired by a routine in the routines pass", 1,
         [](WaitContext& w, int* f) {
             // The signal is a parameter and not a capture. Parameters are copied into the
             // coroutine's frame, while captures stay in the lambda object, which is gone after
             // this statement although the routine still has to run.
             w.host->StartRoutine([](Signal s) -> Routine {
                 co_await WaitUntil([] { return Time::frameCount == 4; });
                 // Fires from inside the routines pass. The waiter is not resumed by the pass
                 // already under way, so it goes on in frame 5.
                 s.Fire();
             }(w.signal));
             return AwaitOnce(w.signal, f);
         },
         5, "u.Update"},
        {"a Signal already fired", 1,
         [](WaitContext& w, int* f) {
             // A signal remembers that it fired, so awaiting it afterwards does not suspend.
             w.signal.Fire();
             return AwaitOnce(w.signal, f);
         },
         0, "r.started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        WaitContext context{Make("u"), Host(), {}};
        Time::timeScale = c.timeScale;
        // Drops what setting up the world and its objects may have written, so the entries that
        // follow belong to the case.
        trace.clear();
        int frame = -1;
        context.host->StartRoutine(c.make(context, &frame));
        // The limit lies far above the longest expected wait of 60 frames. A wait that never ends
        // leaves frame at -1 and fails the check instead of hanging the test.
        for (int i = 0; i < 400 && frame < 0; ++i) world().Step();
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(EntryBefore("r.resumed"), c.after);
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

// On the 1/60 s clock a wait of s seconds resumes in the first frame whose clock has reached
// its end; float seconds that are not exact in binary still land on the frame they name.
TEST_F(RoutineTest, ATimedWaitLandsOnOneDefiniteFrame) {
    struct Case {
        const char* name;
        int startFrame;  // started in the Update of this frame; 0: before the first frame
        float seconds;
        bool real;
        float timeScale;
        int frame;
    };
    // The frame is the start plus the seconds times 60, divided by the time scale for scaled
    // waits. So 1.7 s from frame 13 is 13 + 102 = 115, and 2.5 s at scale 0.25 is 150 / 0.25 =
    // 600. Values such as 0.1 and 1.7 have no exact float, and a rounding error must not push them
    // one frame on.
    const std::vector<Case> cases = {
        {"3 s", 0, 3.0f, false, 1, 180},
        {"3 s from the Update of frame 7", 7, 3.0f, false, 1, 187},
        {"0.1 s", 0, 0.1f, false, 1, 6},
        {"1/3 s", 0, 1.0f / 3.0f, false, 1, 20},
        {"1.7 s from frame 13", 13, 1.7f, false, 1, 115},
        {"2.5 s at time scale 0.25", 0, 2.5f, false, 0.25f, 600},
        {"3 real s at time scale 0.25", 0, 3.0f, true, 0.25f, 180},
        {"3 real s from frame 7 at time scale 0", 7, 3.0f, true, 0.0f, 187},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        TraceProbe* starter = Make("starter");
        Time::timeScale = c.timeScale;
        int frame = -1;
        // Captures the case and the result by reference, which is fine because the hook that calls
        // it is stepped within the same turn of the loop.
        auto start = [&](engine::Component& owner) {
            if (c.real) owner.StartRoutine(AwaitOnce(engine::WaitRealSeconds(c.seconds), &frame));
            else owner.StartRoutine(AwaitOnce(engine::WaitSeconds(c.seconds), &frame));
        };
        if (c.startFrame == 0) start(*starter);
        else
            starter->onUpdate = [&](TraceProbe& p) {
                // Tests for equality, so the routine is started once and not again in each later
                // frame.
                if (Time::frameCount == c.startFrame) start(p);
            };
        // Must stay above the longest case, which needs 600 frames.
        for (int i = 0; i < 1000 && frame < 0; ++i) world().Step();
        EXPECT_EQ(frame, c.frame);
    }
}

TEST_F(RoutineTest, ARoutineRunsSynchronouslyToItsFirstWait) {
    RoutineHost* host = Host();
    auto steps = []() -> Routine {
        Trace("r.a");
        Trace("r.b");
        co_await NextFrame();
        Trace("r.c");
    };
    // StartRoutine returns at the first co_await, so both entries are there before any Step. The
    // one Step that follows resumes the body and also runs it to its end, after which the handle
    // no longer reports it as running.
    RoutineHandle handle = host->StartRoutine(steps());
    EXPECT_EQ(trace, (Lines{"r.a", "r.b"}));
    EXPECT_TRUE(handle.IsRunning());
    world().Step();
    EXPECT_EQ(trace, (Lines{"r.a", "r.b", "r.c"}));
    EXPECT_FALSE(handle.IsRunning());

    RoutineHandle done = host->StartRoutine(Immediate());
    EXPECT_FALSE(done.IsRunning()) << "a routine without a wait has finished when StartRoutine returns";
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    RoutineHost* host = Host("sleeper");
    host->gameObject().SetActive(false);
    int frame = -1;
    // Calling AwaitOnce only creates the routine; the body starts inside StartRoutine. A refused
    // start therefore leaves no r.started in the trace, gives an empty handle and logs a warning.
    RoutineHandle handle = host->StartRoutine(AwaitOnce(NextFrame(), &frame));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"sleeper", "inactive"}), 1) << log.All();
    // Gives a routine that was wrongly kept the time to resume and change frame.
    world().StepFrames(2);
    EXPECT_EQ(frame, -1);
}

// The label is taken by value so that it survives in the coroutine's frame between the waits.
Routine EveryEndOfFrame(std::string label) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::EndOfFrame();
        Trace(label + ".eof");
    }
}

// End-of-frame routines resume first in, first out, by when they began waiting (not by scene
// order), and one that waits again in that pass goes on at the next frame's end.
TEST_F(RoutineTest, EndOfFrameRoutinesResumeFirstInFirstOut) {
    RoutineHost* a = Host("a");
    RoutineHost* b = Host("b");
    RoutineHost* c = Host("c");
    // Started as c, a, b although the objects were created as a, b, c. The trace can then tell the
    // order of waiting from the order of the scene.
    c->StartRoutine(EveryEndOfFrame("c"));
    a->StartRoutine(EveryEndOfFrame("a"));
    b->StartRoutine(EveryEndOfFrame("b"));
    StepTraced(3);
    EXPECT_EQ(trace, (Lines{"frame 1", "c.eof", "a.eof", "b.eof", "frame 2", "c.eof", "a.eof", "b.eof", "frame 3", "c.eof",
                            "a.eof", "b.eof"}));
}

// A routine that waits again inside the pass that resumed it is not resumed again by that pass.
TEST_F(RoutineTest, AWaitBegunInAPassNeverResumesInThatPass) {
    struct Case {
        const char* name;
        std::function<Routine(int*)> loop;
        int resumes;  // in 10 frames of 1/8 s with fixed steps of 1/16 s
    };
    using namespace engine;
    // One resumption per frame gives 10. WaitFixed gives 20, because each frame of 1/8 s holds two
    // fixed steps of 1/16 s. A pass that also took up waits begun inside it would go beyond these
    // counts.
    const std::vector<Case> cases = {
        {"NextFrame", [](int* n) { return Loop([] { return NextFrame(); }, n); }, 10},
        {"WaitSeconds(0)", [](int* n) { return Loop([] { return WaitSeconds(0); }, n); }, 10},
        {"WaitSeconds shorter than a frame", [](int* n) { return Loop([] { return WaitSeconds(0.001f); }, n); }, 10},
        {"WaitRealSeconds(0)", [](int* n) { return Loop([] { return WaitRealSeconds(0); }, n); }, 10},
        {"EndOfFrame", [](int* n) { return Loop([] { return EndOfFrame(); }, n); }, 10},
        {"WaitFixed", [](int* n) { return Loop([] { return WaitFixed(); }, n); }, 20},
        {"a child that waits a frame", [](int* n) { return Loop([] { return Delay(0); }, n); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // 1/16 and 1/8 are exact in binary, so no rounding can add or drop a fixed step.
        Time::fixedDeltaTime = 0.0625f;
        int resumes = 0;
        Host()->StartRoutine(c.loop(&resumes));
        world().StepFrames(10, 0.125);
        EXPECT_EQ(resumes, c.resumes);
    }
}

// A wait begun during a phase resumes at that phase's next pass.
TEST_F(RoutineTest, AWaitBegunDuringAPhaseResumesAtItsNextPass) {
    struct Case {
        const char* name;
        // Selects the probe's hook from which the routine is started, and with it the phase in
        // which the wait begins.
        TraceProbe::Hook TraceProbe::*phase;
        std::function<Routine(int*)> make;
        int frame;  // started in frame 3
        const char* after;
    };
    using namespace engine;
    // WaitFixed and EndOfFrame take the matching pass if it still lies ahead in frame 3. NextFrame
    // does not: even when begun in FixedUpdate or Update, before that frame's routines pass, it
    // resumes in frame 4.
    const std::vector<Case> cases = {
        // The fixed step's routines pass comes after its FixedUpdate pass.
        {"WaitFixed from FixedUpdate", &TraceProbe::onFixedUpdate, [](int* f) { return AwaitOnce(WaitFixed(), f); }, 3,
         "r.started"},
        {"WaitFixed from a routine resumed by WaitFixed", &TraceProbe::onFixedUpdate,
         [](int* f) {
             return AwaitOnce(
                 []() -> Routine {
                     // The first wait ends in the fixed pass of frame 3. The second begins inside
                     // that pass and so has to wait for the next fixed step, which falls in frame
                     // 4.
                     co_await WaitFixed();
                     co_await WaitFixed();
                 }(),
                 f);
         },
         4, "u.FixedUpdate"},
        {"NextFrame from FixedUpdate", &TraceProbe::onFixedUpdate, [](int* f) { return AwaitOnce(NextFrame(), f); }, 4, "u.Update"},
        {"NextFrame from Update", &TraceProbe::onUpdate, [](int* f) { return AwaitOnce(NextFrame(), f); }, 4, "u.Update"},
        {"EndOfFrame from Update", &TraceProbe::onUpdate, [](int* f) { return AwaitOnce(EndOfFrame(), f); }, 3, "u.LateUpdate"},
        {"NextFrame from LateUpdate", &TraceProbe::onLateUpdate, [](int* f) { return AwaitOnce(NextFrame(), f); }, 4, "u.Update"},
        {"EndOfFrame from LateUpdate", &TraceProbe::onLateUpdate, [](int* f) { return AwaitOnce(EndOfFrame(), f); }, 3,
         "r.started"},
        {"EndOfFrame from an end-of-frame routine", &TraceProbe::onUpdate,
         [](int* f) {
             return AwaitOnce(
                 []() -> Routine {
                     // Likewise, the first wait ends at the end of frame 3 and the second at the
                     // end of frame 4.
                     co_await EndOfFrame();
                     co_await EndOfFrame();
                 }(),
                 f);
         },
         4, "u.LateUpdate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // As long as the frame itself, so each frame has exactly one fixed step. With two, the
        // FixedUpdate hook would start the routine twice in frame 3.
        Time::fixedDeltaTime = 0.125f;
        TraceProbe* u = Make("u");
        int frame = -1;
        u->*c.phase = [&](TraceProbe& p) {
            if (Time::frameCount == 3) p.StartRoutine(c.make(&frame));
        };
        world().StepFrames(6, 0.125);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(EntryBefore("r.resumed"), c.after);
    }
}

// Stopped from outside: by handle, all at once, or with the owner's object. Acting in the
// Update of frame 4 must keep the routine out of that frame's routines pass already.
TEST_F(RoutineTest, ARoutineStopsWithItsHandleAndItsOwnersObject) {
    struct Case {
        const char* name;
        bool nested;  // the ticking happens in a child routine the started one awaits
        std::function<void(RoutineHost&, RoutineHandle)> act;
        int ticks;  // after 6 frames
    };
    // The routine has ticked 3 times when the action comes in frame 4. A total of 3 means that it
    // was stopped before that frame's routines pass, 6 that it went on undisturbed.
    const std::vector<Case> cases = {
        {"StopRoutine", false, [](RoutineHost& h, RoutineHandle r) { h.StopRoutine(r); }, 3},
        {"StopAllRoutines", false, [](RoutineHost& h, RoutineHandle) { h.StopAllRoutines(); }, 3},
        {"deactivating its object", false, [](RoutineHost& h, RoutineHandle) { h.gameObject().SetActive(false); }, 3},
        {"deactivating and reactivating its object", false,
         [](RoutineHost& h, RoutineHandle) {
             h.gameObject().SetActive(false);
             // Reactivating does not bring the routine back; deactivation ended it for good.
             h.gameObject().SetActive(true);
         },
         3},
        {"deactivating a parent", false,
         [](RoutineHost& h, RoutineHandle) { h.transform().parent()->gameObject().SetActive(false); }, 3},
        {"destroying its object", false, [](RoutineHost& h, RoutineHandle) { Object::Destroy(&h.gameObject()); }, 3},
        {"destroying its component", false, [](RoutineHost& h, RoutineHandle) { Object::Destroy(&h); }, 3},
        {"disabling its component does not stop it", false, [](RoutineHost& h, RoutineHandle) { h.SetEnabled(false); }, 6},
        {"StopRoutine stops the child it awaits", true, [](RoutineHost& h, RoutineHandle r) { h.StopRoutine(r); }, 3},
        {"deactivating stops the child too", true, [](RoutineHost& h, RoutineHandle) { h.gameObject().SetActive(false); }, 3},
        {"destroying stops the child too", true, [](RoutineHost& h, RoutineHandle) { Object::Destroy(&h.gameObject()); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        TraceProbe* actor = Make<EarlyTraceProbe>("actor");
        // Gives the host a parent, which the case that deactivates one needs.
        Object* root = Object::Create("root");
        RoutineHost* host = Host("o", root);
        int ticks = 0;
        RoutineHandle handle = host->StartRoutine(c.nested ? TickerInside(&ticks) : Ticker(&ticks));
        world().StepFrames(3);
        ASSERT_EQ(ticks, 3);
        // A Ref tests false once its object is destroyed, which a raw pointer could not show after
        // some of these actions.
        Ref<RoutineHost> hostRef = host;
        actor->onUpdate = [&](TraceProbe&) {
            if (Time::frameCount == 4 && hostRef) c.act(*hostRef, handle);
        };
        world().StepFrames(3);
        EXPECT_EQ(ticks, c.ticks);
        // The handle can still be asked after its host was destroyed. Only the case that disables
        // the component, with its 6 ticks, leaves the routine running.
        EXPECT_EQ(handle.IsRunning(), c.ticks == 6);
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

Routine StopsItself(RoutineHost* host, RoutineHandle* self, std::function<void(RoutineHost&, RoutineHandle)> act,
                    bool thenAwaitChild) {
    // This wait has to come before the use of *self. The body runs up to here inside StartRoutine,
    // and the caller's handle is assigned only after that call returns; by the first Step it is
    // valid.
    co_await NextFrame();
    Trace("r.before");
    act(*host, *self);
    Trace("r.after");  // the stop takes effect at the next suspension
    if (thenAwaitChild) {
        // Awaiting a child normally runs it at once up to its own first wait. After a stop the
        // child must not even begin, so child.ran is not expected in the trace.
        co_await []() -> Routine {
            Trace("child.ran");
            co_await NextFrame();
            Trace("child.resumed");
        }();
    } else {
        co_await NextFrame();
    }
    Trace("r.resumed");
}

// A routine may stop itself or its owner from inside its own body; it finishes the step it is
// in and never resumes.
TEST_F(RoutineTest, ARoutineMayStopItselfOrItsOwnerFromItsOwnBody) {
    struct Case {
        const char* name;
        std::function<void(RoutineHost&, RoutineHandle)> act;
    };
    const std::vector<Case> cases = {
        {"StopRoutine on itself", [](RoutineHost& h, RoutineHandle self) { h.StopRoutine(self); }},
        {"StopAllRoutines", [](RoutineHost& h, RoutineHandle) { h.StopAllRoutines(); }},
        {"deactivating its object", [](RoutineHost& h, RoutineHandle) { h.gameObject().SetActive(false); }},
        {"destroying its object", [](RoutineHost& h, RoutineHandle) { Object::Destroy(&h.gameObject()); }},
        {"destroying its component", [](RoutineHost& h, RoutineHandle) { Object::Destroy(&h); }},
    };
    for (const Case& c : cases) {
        // Each action is tried with both kinds of next suspension, a plain wait and a child
        // routine.
        for (bool child : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (child ? ", then awaiting a child" : ", then waiting a frame"));
            Restart();
            RoutineHost* host = Host();
            // Declared before the start so that its address can be passed to the routine that will
            // later read it.
            RoutineHandle self;
            self = host->StartRoutine(StopsItself(host, &self, c.act, child));
            // The action happens in frame 1; the three further frames would show a routine that
            // was wrongly resumed.
            world().StepFrames(4);
            EXPECT_EQ(trace, (Lines{"r.before", "r.after"}));
            EXPECT_FALSE(self.IsRunning());
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
    }
}

Routine Faulty(Ref<Object> gone, int* after) {
    // Moves the failure out of StartRoutine and into a resumption by the routines pass.
    co_await NextFrame();
    std::string name = gone->name;  // throws
    ++*after;
    co_await NextFrame();
    ++*after;
}

Routine FaultyPredicate(Ref<Object> gone, int* after) {
    // The condition is tested as soon as it is awaited, so this one throws while StartRoutine is
    // still running. The error must end the routine there without reaching the caller. The lambda
    // holds its own copy of the reference.
    co_await engine::WaitUntil([gone] { return gone->activeSelf(); });
    ++*after;
}

// A missing reference inside a routine ends that routine only; the log names the object.
TEST_F(RoutineTest, AMissingReferenceEndsOnlyThatRoutine) {
    struct Case {
        const char* name;
        std::function<Routine(Ref<Object>, int*)> make;
    };
    const std::vector<Case> cases = {
        {"in its body", [](Ref<Object> gone, int* after) { return Faulty(gone, after); }},
        {"in a WaitUntil predicate", [](Ref<Object> gone, int* after) { return FaultyPredicate(gone, after); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogCapture captured;
        Ref<Object> gone = Object::Create("gone");
        // Destroyed and stepped past before the routine exists, so the reference is already
        // missing when it is first used.
        Object::Destroy(gone.Get());
        world().Step();
        // The parent makes the path in the log level/actor. That is the routine's owner, which the
        // error has to name, and not the object that is missing.
        TraceProbe* actor = Make("actor", Object::Create("level"));
        int after = 0;
        int ticks = 0;
        RoutineHandle faulty = actor->StartRoutine(c.make(gone, &after));
        actor->StartRoutine(Ticker(&ticks));
        // Leaves just the next four frames in the trace, so four Updates and four ticks mean that
        // no frame was lost to the error.
        trace.clear();
        world().StepFrames(4);
        EXPECT_EQ(after, 0);
        EXPECT_FALSE(faulty.IsRunning());
        EXPECT_EQ(captured.Errors(), 1) << captured.All();
        EXPECT_EQ(captured.Count(engine::LogLevel::Error, {"level/actor", "missing reference"}), 1) << captured.All();
        EXPECT_EQ(ticks, 4) << "the owner's other routines go on";
        EXPECT_EQ(CountOf("actor.Update"), 4) << "and so does its Update";
    }
}

}  // namespace
}  // namespace coretest
