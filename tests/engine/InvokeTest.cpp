/*
 * Checks that methods scheduled by name run on an exact frame, in order, and stop when cancelled
 * or when their component is destroyed. InvokeTarget's methods write "Method@frame" into the
 * fixture's trace, so comparing traces checks both the call and its timing. Steps advance game
 * time by a sixtieth of a second at time scale 1, so 1 s is 60 frames. Table tests call Restart()
 * for each case, so that frame numbers count from zero again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Routine.h"

namespace coretest {
namespace {

using engine::Object;
using engine::Ref;
using engine::Time;
using Lines = std::vector<std::string>;

// Reads the frame counter when called, so the text carries the frame the method ran in, not the
// one it was scheduled in.
std::string At(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount); }

// Methods called by name; each writes "Method@frame".
class InvokeTarget : public engine::Component {
public:
    void Ping() { Trace(At("Ping")); }
    void Pong() { Trace(At("Pong")); }
    void Fail() {
        Ref<Object> none;
        Trace(none->name);  // throws before writing anything
    }
    // Callable in C++, but its parameter rules it out for Invoke, which has no argument to pass.
    void Take(int) { Trace(At("Take")); }
};
// Registers the methods under the names that Invoke looks up.
REFLECT(InvokeTarget, METHODS(Ping, Pong, Fail, Take))

engine::Routine MarkAfter(float seconds) {
    // Suspends here, so the line below is written in the frame that resumes the routine.
    co_await engine::WaitSeconds(seconds);
    Trace(At("routine"));
}

class InvokeTest : public CoreTest {
protected:
    InvokeTarget* MakeCaller(Object* parent = nullptr) { return Make<InvokeTarget>("caller", parent); }
};

TEST_F(InvokeTest, AnInvocationRunsByNameOnceOnADefiniteFrameOfGameTime) {
    struct Case {
        const char* name;
        float delay;
        float timeScale;
        int startFrame;  // invoked from the Update of this frame; 0: before the first frame
        int frame;
    };
    // At 60 frames a second, 3 s is 180 frames, so a call from frame 10 lands on 190, and half
    // time scale doubles 180 to 360. A zero delay never runs in the frame that scheduled it: from
    // the Update of frame 5 it runs in frame 6.
    const std::vector<Case> cases = {
        {"3 s", 3.0f, 1, 0, 180},
        {"3 s from the Update of frame 10", 3.0f, 1, 10, 190},
        {"3 s at time scale 0.5", 3.0f, 0.5f, 0, 360},
        {"0.1 s", 0.1f, 1, 0, 6},
        {"no delay: the next frame", 0.0f, 1, 0, 1},
        {"no delay from an Update: the next frame", 0.0f, 1, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        InvokeTarget* caller = MakeCaller();
        TraceProbe* starter = Make("starter");
        Time::timeScale = c.timeScale;
        if (c.startFrame == 0) caller->Invoke("Ping", c.delay);
        else
            starter->onUpdate = [&](TraceProbe&) {
                if (Time::frameCount == c.startFrame) caller->Invoke("Ping", c.delay);
            };
        // Drops anything written during setup, so what follows comes from the stepped frames.
        trace.clear();
        bool invokingUntilDue = true;
        // 400 frames reach past the latest due frame, 360, so a second call shortly after it would
        // show up.
        for (int i = 0; i < 400; ++i) {
            world().Step();
            // Checks after each step from the scheduling frame up to the one before the due frame.
            // For a call due in frame 1 the range is empty and the flag stays true.
            if (Time::frameCount >= c.startFrame && Time::frameCount < c.frame) invokingUntilDue &= caller->IsInvoking("Ping");
        }
        Lines calls;
        // The starter probe writes lines of its own, so only those beginning with "Ping@" are
        // kept.
        for (const std::string& e : trace)
            if (e.rfind("Ping@", 0) == 0) calls.push_back(e);
        EXPECT_EQ(calls, Lines{"Ping@" + std::to_string(c.frame)});
        EXPECT_TRUE(invokingUntilDue);
        EXPECT_FALSE(caller->IsInvoking());
    }
}

// Invocations survive a disable and a deactivation and are dropped with their component.
TEST_F(InvokeTest, AnInvocationSurvivesDeactivationAndIsDroppedWithItsComponent) {
    struct Case {
        const char* name;
        std::function<void(InvokeTarget&)> act;  // at frame 10 of a 1 s wait
        Lines calls;
    };
    // act runs after 10 of the 60 frames. Whatever leaves the component alive must not move the
    // due frame, so the expected line stays at 60 even while the component is disabled or
    // inactive.
    const std::vector<Case> cases = {
        {"nothing", [](InvokeTarget&) {}, {"Ping@60", "Pong@60"}},
        {"disabling the component", [](InvokeTarget& c) { c.SetEnabled(false); }, {"Ping@60", "Pong@60"}},
        {"deactivating its object", [](InvokeTarget& c) { c.gameObject().SetActive(false); }, {"Ping@60", "Pong@60"}},
        {"deactivating a parent", [](InvokeTarget& c) { c.transform().parent()->gameObject().SetActive(false); },
         {"Ping@60", "Pong@60"}},
        {"destroying the component", [](InvokeTarget& c) { Object::Destroy(&c); }, {}},
        {"destroying its object", [](InvokeTarget& c) { Object::Destroy(&c.gameObject()); }, {}},
        {"destroying a parent", [](InvokeTarget& c) { Object::Destroy(&c.transform().parent()->gameObject()); }, {}},
        {"CancelInvoke()", [](InvokeTarget& c) { c.CancelInvoke(); }, {}},
        {"CancelInvoke(\"Ping\")", [](InvokeTarget& c) { c.CancelInvoke("Ping"); }, {"Pong@60"}},
        {"CancelInvoke of another name", [](InvokeTarget& c) { c.CancelInvoke("Take"); }, {"Ping@60", "Pong@60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The parent exists for the rows that deactivate or destroy it.
        InvokeTarget* caller = MakeCaller(Object::Create("parent"));
        caller->Invoke("Ping", 1.0f);
        caller->Invoke("Pong", 1.0f);
        world().StepFrames(10);
        c.act(*caller);
        const bool pingDue = std::find(c.calls.begin(), c.calls.end(), "Ping@60") != c.calls.end();
        // Asked before the next step, so a destroyed caller must report nothing pending straight
        // away, and its pointer must still be readable here.
        EXPECT_EQ(caller->IsInvoking(), !c.calls.empty());
        EXPECT_EQ(caller->IsInvoking("Ping"), pingDue);
        // Ends at frame 120, a full second past the due frame, so a late or repeated call would be
        // seen.
        world().StepFrames(110);
        EXPECT_EQ(trace, c.calls);
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

TEST_F(InvokeTest, InvokingAMethodThatCannotBeCalledByNameIsLoggedAndSkipped) {
    for (const char* method : {"Nope", "Take"}) {  // unknown; takes an argument
        SCOPED_TRACE(method);
        Restart();
        // A capture for each case, so the count of one belongs to this method name alone.
        LogCapture captured;
        InvokeTarget* caller = MakeCaller();
        caller->Invoke(method, 0.5f);
        // The refusal happens in Invoke itself: nothing is left pending to fail later at frame 30.
        EXPECT_FALSE(caller->IsInvoking());
        EXPECT_EQ(captured.Count(engine::LogLevel::Error, {"InvokeTarget", method}), 1) << captured.All();
        world().StepFrames(60);
        EXPECT_TRUE(trace.empty());
    }
}

// Resumed routines and due invocations run in the order they were scheduled.
TEST_F(InvokeTest, DueInvocationsAndRoutinesRunInTheOrderTheyWereScheduled) {
    InvokeTarget* caller = MakeCaller();
    TraceProbe* scheduler = Make("scheduler");
    caller->Invoke("Ping", 1.0f);
    caller->StartRoutine(MarkAfter(1.0f));
    scheduler->onUpdate = [&](TraceProbe& p) {
        // The guard schedules the second pair once. Half a second is 30 frames, so frame 30 plus
        // 30 meets the first pair in frame 60.
        if (Time::frameCount == 30) {
            caller->Invoke("Pong", 0.5f);  // due in frame 60 as well, but scheduled last
            p.StartRoutine(MarkAfter(0.5f));
        }
    };
    world().StepFrames(60);
    Lines calls;
    for (const std::string& e : trace)
        if (e.find('@') != std::string::npos) calls.push_back(e);
    // The two routine lines read the same, so their places carry the meaning: invocations and
    // routines share one order, and neither kind runs ahead as a group.
    EXPECT_EQ(calls, (Lines{"Ping@60", "routine@60", "Pong@60", "routine@60"}));
}

TEST_F(InvokeTest, AMissingReferenceInAnInvokedMethodIsLoggedAndTheOthersStillRun) {
    InvokeTarget* caller = MakeCaller(Object::Create("stage"));
    caller->Invoke("Fail", 0.5f);
    caller->Invoke("Ping", 0.5f);
    world().StepFrames(60);
    // The exception from Fail ends that one call. It is logged with the object's path and the
    // method name, and Ping, due in the same frame, still runs.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"stage/caller", "Fail", "missing reference"}), 1) << log.All();
    EXPECT_EQ(trace, Lines{"Ping@30"});
}

TEST_F(InvokeTest, InvokeRepeatingRepeatsUntilCancelled) {
    InvokeTarget* caller = MakeCaller();
    caller->InvokeRepeating("Ping", 1.0f, 0.5f);
    // The first call comes after 60 frames and the next ones every 30, at 90 and 120. Stopping at
    // 125 cancels before the one due at 150, and the 60 frames after that would reveal it.
    world().StepFrames(125);
    caller->CancelInvoke("Ping");
    world().StepFrames(60);
    EXPECT_EQ(trace, (Lines{"Ping@60", "Ping@90", "Ping@120"}));
    EXPECT_FALSE(caller->IsInvoking());
}

}  // namespace
}  // namespace coretest
