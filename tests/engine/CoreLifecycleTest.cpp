/*
 * Checks in which order and in which frame a component's callbacks run, by stepping a World and
 * comparing the trace the probes write with an expected list. A test usually arranges its objects,
 * clears the trace, acts, and compares, so a missing clear would mix arrangement entries into the
 * result. The table tests call Restart for each row and build their objects anew in the fresh
 * World. Hooks placed on the probes let a test create, destroy or throw in the middle of a chosen
 * pass. The last test leaves the fixture out and checks what a new World resets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

namespace coretest {
namespace {

using engine::Object;
using engine::Ref;
using engine::Time;
using engine::World;
using Lines = std::vector<std::string>;

// Game state kept in statics, as the game's singletons and "once" guards keep it.
engine::ProcessStatic<int> gLevelGuard(7);
// ProcessStaticsTest overwrites this value and the guard above, then expects "none" and 7 back
// from the next World, so an initial value changed here must be changed there too.
engine::ProcessStatic<std::string> gLastScene("none");
// A plain int, so a new World does not restore it. It keeps growing over the whole run, which is
// why the test compares it with a value read at its own start.
int gResets = 0;
// The bool exists so that the registration runs during static initialisation, before a test builds
// its World.
[[maybe_unused]] const bool gResetRegistered = engine::ProcessStatics::Register([] { ++gResets; });

// Entries of the trace written by the probes labelled `who`.
Lines Of(std::initializer_list<std::string_view> who) {
    // The label is matched together with its dot at the start of the entry: "a" finds "a.Update"
    // but not "actor.Update". Trace order is kept, whatever the order of the labels.
    Lines out;
    for (const std::string& e : trace)
        for (std::string_view w : who)
            if (e.rfind(std::string(w) + ".", 0) == 0) out.push_back(e);
    return out;
}

// Index of `entry` in the trace, or -1.
int Position(const std::string& entry) {
    // The first match counts, so an entry written in several frames gives its earliest position
    // since the trace was last cleared.
    auto it = std::find(trace.begin(), trace.end(), entry);
    return it == trace.end() ? -1 : static_cast<int>(it - trace.begin());
}

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, AddComponentOnAnActiveObjectWakesInsideTheCallAndStartsBeforeTheFirstUpdate) {
    Object* o = Object::Create("host");
    o->AddComponent<TraceProbe>();
    // No frame has been stepped yet, so both entries must come from inside AddComponent.
    EXPECT_EQ(trace, (Lines{"host.Awake", "host.OnEnable"}));
    trace.clear();
    world().Step();
    // FixedUpdate is left out of the filter because whether it runs in a frame depends on the time
    // accumulated, not on this test.
    EXPECT_EQ(Only({"Start", "Update", "LateUpdate"}), (Lines{"host.Start", "host.Update", "host.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsOfOneWakeBatchAllWakeBeforeAnyStartAndSeeEachOther) {
    bool aSawB = false;
    {
        World::WakeBatch batch(world());
        TraceProbe* a = Make("a");
        // The hook can be set after Make returned because the open batch holds Awake back. Without
        // the batch, a would already have woken and the hook would not run.
        a->onAwake = [&](TraceProbe&) {
            Object* other = Object::Find("b");
            aSawB = other && other->GetComponent<TraceProbe>() != nullptr;
        };
        Make("b");
        EXPECT_TRUE(trace.empty()) << "nothing wakes while the batch is open";
    }
    EXPECT_TRUE(aSawB) << "a's Awake runs after b exists";
    // Waking goes probe by probe: a gets both Awake and OnEnable before b gets Awake. Starting
    // differs, since both probes start before either one updates.
    EXPECT_EQ(trace, (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    trace.clear();
    world().Step();
    // Awake is in the filter though none is expected, so a second wake in the first frame would
    // fail here.
    EXPECT_EQ(Only({"Awake", "Start", "Update"}), (Lines{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

// Whatever a batch adds, also under an existing parent or on an existing object (a prefab
// instantiated under a parent), wakes when the batch closes: not before, and not never.
TEST_F(LifecycleTest, EverythingABatchAddsWakesWhenItCloses) {
    struct Case {
        const char* name;
        std::function<void(Object& existing)> before;  // outside the batch
        std::function<void(Object& existing)> inside;  // inside it
        Lines expected;
    };
    // The last row expects OnEnable alone, because its component already woke when it was added
    // outside the batch. In the other rows the component has not woken before, so both entries are
    // due.
    const std::vector<Case> cases = {
        {"a new root object", nullptr, [](Object&) { Object::Create("new")->AddComponent<TraceProbe>(); },
         {"new.Awake", "new.OnEnable"}},
        {"a child created under an existing object", nullptr,
         [](Object& existing) { Object::Create("child", &existing.transform())->AddComponent<TraceProbe>(); },
         {"child.Awake", "child.OnEnable"}},
        {"a component added to an existing object", nullptr, [](Object& existing) { existing.AddComponent<TraceProbe>(); },
         {"existing.Awake", "existing.OnEnable"}},
        {"an existing inactive object activated",
         [](Object& existing) {
             // Deactivating comes before adding, so the component has not woken when the batch
             // opens. In the other order its Awake would be written here and then cleared, and the
             // expected list would not match.
             existing.SetActive(false);
             existing.AddComponent<TraceProbe>();
         },
         [](Object& existing) { existing.SetActive(true); }, {"existing.Awake", "existing.OnEnable"}},
        {"an existing disabled component enabled", [](Object& existing) { existing.AddComponent<TraceProbe>()->SetEnabled(false); },
         [](Object& existing) { existing.GetComponent<TraceProbe>()->SetEnabled(true); }, {"existing.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World& w = Restart();
        Object* existing = Object::Create("existing");
        if (c.before) c.before(*existing);
        // Drops what `before` wrote, such as the Awake of a component added outside the batch, so
        // that the emptiness check inside the batch sees the batch's own effects.
        trace.clear();
        {
            World::WakeBatch batch(w);
            c.inside(*existing);
            EXPECT_TRUE(trace.empty()) << "woke while the batch was open";
        }
        EXPECT_EQ(trace, c.expected);
        trace.clear();
        w.Step();
        // A size of exactly one catches both a component that never joined the Update pass and one
        // that was registered twice.
        EXPECT_EQ(Only({"Update"}).size(), 1u) << "joins the frame's passes";
    }
}

// An open batch holds back waking, never disabling: a disabled component must stop updating.
TEST_F(LifecycleTest, DisablingDuringABatchDisablesAtOnce) {
    struct Case {
        const char* name;
        std::function<void(TraceProbe&)> act;
    };
    const std::vector<Case> cases = {
        {"SetActive(false)", [](TraceProbe& p) { p.gameObject().SetActive(false); }},
        {"SetEnabled(false)", [](TraceProbe& p) { p.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World& w = Restart();
        TraceProbe* p = Make("p");
        // A full frame first, so the probe has started and is taking part in the passes that it
        // must then drop out of.
        w.Step();
        trace.clear();
        {
            World::WakeBatch batch(w);
            c.act(*p);
            // Compared while the batch is still open. After the closing brace, a disable that was
            // merely delayed would look the same.
            EXPECT_EQ(trace, (Lines{"p.OnDisable"}));
        }
        trace.clear();
        w.Step();
        EXPECT_TRUE(Only({"Update", "LateUpdate"}).empty());
    }
}

TEST_F(LifecycleTest, ExecutionOrderAppliesToEveryPhaseAndSceneOrderBreaksTies) {
    Time::fixedDeltaTime = 0.125f;  // one fixed step per frame
    {
        World::WakeBatch batch(world());
        // The objects are created in an order unlike the expected one: the late probe comes first
        // and the early one near the end, so creation order alone cannot pass the test.
        Make<LateTraceProbe>("late");
        Object* r = Object::Create("r");
        // The label is set after AddComponent, which works because Awake waits for the batch to
        // close. Woken at once, this probe would be traced as "r.Awake".
        r->AddComponent<TraceProbe>()->label = "r1";
        Make("c", r);  // a child comes after every component of its parent
        r->AddComponent<TraceProbe>()->label = "r2";
        Make<EarlyTraceProbe>("early");
        Make("s");
    }
    // The step equals fixedDeltaTime, and 0.125 is exact in binary, so the frame owes exactly one
    // FixedUpdate with no rounding in doubt.
    world().Step(0.125);
    // The probe with order -10 leads and the one with order 10 closes. Between them, scene order
    // decides: r2 was added after the child c was created, yet runs before it because it sits on
    // the parent.
    const Lines order = {"early", "r1", "r2", "c", "s", "late"};
    for (const char* moment : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(moment);
        Lines expected;
        for (const std::string& who : order) expected.push_back(who + "." + moment);
        EXPECT_EQ(Only({moment}), expected);
    }
}

TEST_F(LifecycleTest, ActivationAndEnablingRunEnableAndDisableOnEveryComponentBelow) {
    struct Case {
        const char* name;
        std::function<void(Object& parent, Object& child)> arrange;  // after both have started
        std::function<void(Object& parent, Object& child)> act;
        Lines expected;  // during the act and the frame after it
    };
    auto probe = [](Object& o) { return o.GetComponent<TraceProbe>(); };
    const std::vector<Case> cases = {
        {"deactivating a parent disables it and its child", nullptr, [](Object& p, Object&) { p.SetActive(false); },
         {"p.OnDisable", "c.OnDisable"}},
        {"reactivating enables both again, without a second Awake or Start", [](Object& p, Object&) { p.SetActive(false); },
         [](Object& p, Object&) { p.SetActive(true); }, {"p.OnEnable", "c.OnEnable", "p.Update", "c.Update"}},
        {"deactivating the child leaves the parent running", nullptr, [](Object&, Object& c) { c.SetActive(false); },
         {"c.OnDisable", "p.Update"}},
        {"a child switched under an inactive parent gets nothing", [](Object& p, Object&) { p.SetActive(false); },
         [](Object&, Object& c) {
             // Off and on again leaves the child's own flag as it was. The parent keeps it
             // inactive throughout, so neither switch changes its effective state and no callback
             // is due.
             c.SetActive(false);
             c.SetActive(true);
         },
         {}},
        {"SetActive to the value it already has does nothing", nullptr, [](Object& p, Object&) { p.SetActive(true); },
         {"p.Update", "c.Update"}},
        {"SetEnabled(false) disables that component only, once", nullptr,
         [&](Object& p, Object&) {
             // Called twice on purpose: the expected list holds a single OnDisable, so the
             // repeated call must write nothing.
             probe(p)->SetEnabled(false);
             probe(p)->SetEnabled(false);
         },
         {"p.OnDisable", "c.Update"}},
        {"SetEnabled(true) enables it again", [&](Object& p, Object&) { probe(p)->SetEnabled(false); },
         [&](Object& p, Object&) { probe(p)->SetEnabled(true); }, {"p.OnEnable", "p.Update", "c.Update"}},
        {"SetEnabled on an inactive object takes effect when it is activated", [](Object& p, Object&) { p.SetActive(false); },
         [&](Object& p, Object&) {
             // Disabling writes nothing here, since the inactive parent has already disabled the
             // probe. When p is activated, its probe stays disabled and only the child's is
             // enabled.
             probe(p)->SetEnabled(false);
             p.SetActive(true);
         },
         {"c.OnEnable", "c.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World& w = Restart();
        Object* p = &Make("p")->gameObject();
        Object* ch = &Make("c", p)->gameObject();
        // Both probes start in this frame, so a Start or Awake that shows up in the comparison
        // below would be a wrong second one.
        w.Step();
        if (c.arrange) c.arrange(*p, *ch);
        trace.clear();
        c.act(*p, *ch);
        w.Step();
        EXPECT_EQ(Only({"Awake", "OnEnable", "Start", "Update", "OnDisable"}), c.expected);
        // The hierarchy state is the parent's own flag combined with the child's. In the row that
        // switches the child under an inactive parent this is false and true, giving false.
        // Disabling a component does not enter into it.
        EXPECT_EQ(probe(*ch)->gameObject().activeInHierarchy(), p->activeSelf() && ch->activeSelf());
    }
}

TEST_F(LifecycleTest, ComponentsOfAnObjectInactiveSinceCreationWakeWhenFirstActivated) {
    Object* o = Object::Create("o");
    o->SetActive(false);
    o->AddComponent<TraceProbe>()->label = "a";
    o->AddComponent<TraceProbe>()->label = "b";
    // GetComponents lists components in the order they were added, so index 1 is b.
    o->GetComponents<TraceProbe>()[1]->SetEnabled(false);
    world().StepFrames(2);
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    // Each component finishes waking before the next begins: a is enabled before b gets its Awake.
    EXPECT_EQ(trace, (Lines{"a.Awake", "a.OnEnable", "b.Awake"})) << "a disabled component wakes too, but is not enabled";
    trace.clear();
    world().Step();
    EXPECT_EQ(Only({"Start", "Update"}), (Lines{"a.Start", "a.Update"}));
}

// Created during a pass: woken at once, but first seen by the passes of the next frame.
TEST_F(LifecycleTest, ObjectsCreatedDuringAPassJoinThePassesFromTheNextFrame) {
    struct Case {
        const char* phase;
        // A pointer to member lets each row name the hook, and so the pass, in which the new
        // object is created.
        TraceProbe::Hook TraceProbe::*hook;
    };
    const std::vector<Case> cases = {
        {"FixedUpdate", &TraceProbe::onFixedUpdate},
        {"Update", &TraceProbe::onUpdate},
        {"LateUpdate", &TraceProbe::onLateUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Restart();
        // Must follow Restart, because a new World sets fixedDeltaTime back to its default. With
        // 0.125 for both values, each frame runs one fixed step.
        Time::fixedDeltaTime = 0.125f;
        TraceProbe* maker = Make("maker");
        bool made = false;
        // The hook runs again in the second frame, so `made` limits it to a single object. A
        // second "born" would add its own entries to the lists compared below.
        maker->*c.hook = [&](TraceProbe&) {
            if (made) return;
            made = true;
            Object::Create("born")->AddComponent<TraceProbe>();
        };
        trace.clear();
        StepTraced(1, 0.125);
        // Even when created in FixedUpdate, with Update and LateUpdate still to come in that
        // frame, the object gets neither of them.
        EXPECT_EQ(Of({"born"}), (Lines{"born.Awake", "born.OnEnable"}));
        trace.clear();
        StepTraced(1, 0.125);
        // Start comes before the first FixedUpdate, not just before the first Update.
        EXPECT_EQ(Of({"born"}), (Lines{"born.Start", "born.FixedUpdate", "born.Update", "born.LateUpdate"}));
    }
}

// A destroyed object is skipped by every later pass of the frame at once; it is torn down at
// the end of the frame, and its handles read as empty after that.
TEST_F(LifecycleTest, ADestroyedObjectIsSkippedAtOnceAndGoneAtTheEndOfTheFrame) {
    struct Case {
        const char* phase;
        TraceProbe::Hook TraceProbe::*hook;
        Lines victimPasses;  // what the victim and its child still do in that frame
    };
    // The later the pass in which the killer strikes, the more passes the victim and its child
    // have already run. Destroyed in LateUpdate, they have done both FixedUpdate and Update.
    const std::vector<Case> cases = {
        {"FixedUpdate", &TraceProbe::onFixedUpdate, {}},
        {"Update", &TraceProbe::onUpdate, {"victim.FixedUpdate", "kid.FixedUpdate"}},
        {"LateUpdate", &TraceProbe::onLateUpdate,
         {"victim.FixedUpdate", "kid.FixedUpdate", "victim.Update", "kid.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        World& w = Restart();
        Time::fixedDeltaTime = 0.125f;
        EarlyTraceProbe* killer = Make<EarlyTraceProbe>("killer");  // runs first in every pass
        TraceProbe* victim = Make("victim");
        Make("kid", &victim->gameObject());
        Ref<Object> victimRef = &victim->gameObject();
        Ref<TraceProbe> victimProbe = victim;
        w.Step(0.125);
        // The victim is reached through its handle, so a further run of the hook would find it
        // empty rather than use a stale pointer.
        killer->*c.hook = [&](TraceProbe&) {
            if (Object* v = victimRef.Get()) Object::Destroy(v);
        };
        trace.clear();
        w.Step(0.125);
        // The killer itself adds three entries, one for each pass. In the Update row the two
        // probes below add one FixedUpdate each, making 3 + 2 = 5. A repeated Start would also
        // raise the total.
        EXPECT_EQ(Only({"Start", "FixedUpdate", "Update", "LateUpdate"}).size(), 3u + c.victimPasses.size());
        Lines passes;
        // The teardown entries OnDisable and OnDestroy are filtered out by name, leaving just the
        // passes that the victim and its child ran.
        for (const std::string& e : Of({"victim", "kid"}))
            if (e.find("Destroy") == std::string::npos && e.find("Disable") == std::string::npos) passes.push_back(e);
        EXPECT_EQ(passes, c.victimPasses);
        EXPECT_EQ(CountOf("victim.OnDestroy"), 1);
        EXPECT_EQ(CountOf("kid.OnDestroy"), 1);
        EXPECT_GT(Position("victim.OnDestroy"), Position("killer.LateUpdate")) << "destroying waits for the end of the frame";
        EXPECT_FALSE(victimRef);
        EXPECT_FALSE(victimProbe);
        // A stale handle tests as false but still counts as set, which tells it apart from one
        // that was never assigned.
        EXPECT_TRUE(victimRef.IsSet());
        EXPECT_EQ(Object::Find("victim"), nullptr);
    }
}

TEST_F(LifecycleTest, ADestroyedComponentIsSkippedAtOnceAndItsObjectStays) {
    EarlyTraceProbe* killer = Make<EarlyTraceProbe>("killer");
    Object* host = Object::Create("host");
    TraceProbe* doomed = host->AddComponent<TraceProbe>();
    doomed->label = "doomed";
    TraceProbe* kept = host->AddComponent<TraceProbe>();
    kept->label = "kept";
    Ref<TraceProbe> doomedRef = doomed;
    world().Step();
    TraceProbe* found = nullptr;
    killer->onUpdate = [&](TraceProbe&) {
        if (!doomedRef) return;
        Object::Destroy(doomedRef.Get());
        // The doomed probe was added first, so a plain lookup would return it. Getting the kept
        // one while both still exist shows that the search passes over a component marked for
        // destruction.
        found = host->GetComponent<TraceProbe>();
    };
    trace.clear();
    world().Step();
    EXPECT_EQ(found, kept) << "GetComponent skips a component being destroyed";
    // The doomed probe drops out of Update at once, but its OnDisable and OnDestroy come after the
    // LateUpdate pass has ended.
    EXPECT_EQ(Only({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Lines{"killer.Update", "kept.Update", "killer.LateUpdate", "kept.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(host->GetComponents<TraceProbe>(), std::vector<TraceProbe*>{kept});
}

// Dereferencing an empty handle ends only the callback that did it; the log names the object.
TEST_F(LifecycleTest, AMissingReferenceEndsOnlyThatCallbackAndIsLoggedWithThePath) {
    struct Case {
        // Used twice: as the label of the row and as text that the logged error must contain.
        const char* moment;
        TraceProbe::Hook TraceProbe::*hook;
        int errors;  // how often that moment ran in two frames
    };
    const std::vector<Case> cases = {
        {"Start", &TraceProbe::onStart, 1},
        {"FixedUpdate", &TraceProbe::onFixedUpdate, 2},
        {"Update", &TraceProbe::onUpdate, 2},
        {"LateUpdate", &TraceProbe::onLateUpdate, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        World& w = Restart();
        // A capture for each row, so the counts start at zero. The fixture's own log would carry
        // errors over from earlier rows.
        LogCapture captured;
        Time::fixedDeltaTime = 0.125f;
        Ref<Object> gone = Object::Create("gone");
        Object::Destroy(gone.Get());
        w.Step(0.125);  // `gone` is destroyed now; the handle is stale
        Object* level = Object::Create("level");
        TraceProbe* actor = Make("actor", level);
        Make("witness", level);
        int afterDeref = 0;
        actor->*c.hook = [&](TraceProbe&) {
            // Reading through the stale handle ends the callback here, so the counter below must
            // stay at 0.
            std::string name = gone->name;  // throws
            ++afterDeref;
        };
        trace.clear();
        w.StepFrames(2, 0.125);
        EXPECT_EQ(afterDeref, 0);
        // A Start that threw is not tried again in the second frame, hence one error there against
        // two for the passes that run each frame.
        EXPECT_EQ(captured.Count(engine::LogLevel::Error, {"level/actor", c.moment, "missing reference"}), c.errors)
            << captured.All();
        // The total equals the matching count, so the failed callback caused no further errors
        // elsewhere.
        EXPECT_EQ(captured.Errors(), c.errors);
        EXPECT_EQ(CountOf("actor.Update"), 2) << "the next frame's Update still runs";
        EXPECT_EQ(CountOf("actor.LateUpdate"), 2);
        EXPECT_EQ(CountOf("witness.Update"), 2);
        EXPECT_EQ(CountOf("witness.LateUpdate"), 2);
    }
}

TEST_F(LifecycleTest, FixedStepsFollowTheScaledTimeAccumulated) {
    struct Case {
        double dt;
        float timeScale;
        float fixedDeltaTime;
        int frames;
        int steps;
    };
    // Steps are frames times dt times scale, divided by the fixed step. Sixty frames of 1/60 make
    // 1 second, which gives 50 steps of 0.02, 25 at half speed, and none at scale 0. The last row
    // has 4 times 0.125, or 0.5 seconds, giving 8 steps of 0.0625.
    const std::vector<Case> cases = {
        {1.0 / 60, 1.0f, 0.02f, 60, 50},
        {1.0 / 60, 0.5f, 0.02f, 60, 25},
        {1.0 / 60, 2.0f, 0.02f, 60, 100},
        {1.0 / 60, 0.0f, 0.02f, 60, 0},
        {0.5, 1.0f, 0.02f, 1, 25},  // a long frame catches up on every step it owes
        {0.125, 1.0f, 0.0625f, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.timeScale << " fixed " << c.fixedDeltaTime);
        World& w = Restart();
        TraceProbe* p = Make("p");
        // Both settings are written after Restart, since a new World puts them back to 1 and 0.02.
        Time::timeScale = c.timeScale;
        Time::fixedDeltaTime = c.fixedDeltaTime;
        int steps = 0;
        bool deltaWasFixed = true;
        p->onFixedUpdate = [&](TraceProbe&) {
            ++steps;
            // Inside a fixed step deltaTime reads as the fixed step, unscaled. The running "and"
            // keeps one mismatch from being hidden by later steps.
            deltaWasFixed = deltaWasFixed && Time::deltaTime == c.fixedDeltaTime;
        };
        w.StepFrames(c.frames, c.dt);
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(deltaWasFixed);
        EXPECT_EQ(Time::fixedDeltaTime, c.fixedDeltaTime) << "the engine never scales it";
    }
}

TEST_F(LifecycleTest, TheClockOfFrameNIsExactlyNSixtieths) {
    for (int n = 1; n <= 20000; ++n) {
        world().Step();
        // The comparison is exact on purpose. Adding up a rounded 1/60 would drift over 20000
        // frames, while the expected value is divided afresh for each frame in double and then
        // narrowed to float.
        if (Time::time != static_cast<float>(n / 60.0) || Time::frameCount != n) {
            ADD_FAILURE() << "frame " << n << ": time " << Time::time << ", frameCount " << Time::frameCount;
            // Stops at the first wrong frame, as one error in the clock would probably repeat in
            // thousands of later frames.
            break;
        }
    }
}

// Uses plain TEST because CoreTest already holds a World, and this test has to decide itself when
// each World begins and ends.
TEST(ProcessStaticsTest, ANewWorldStartsANewProcess) {
    const int resetsBefore = gResets;
    {
        World w;
        // Constructing the World ran the registered callback once, before any frame was stepped.
        EXPECT_EQ(gResets, resetsBefore + 1);
        gLevelGuard = 42;
        gLastScene = "Level3";
        w.StepFrames(5);
        Time::timeScale = 0.0f;
        Time::fixedDeltaTime = 0.01f;
        EXPECT_EQ(*gLevelGuard, 42);
    }
    // The first World ended with the block above, so the two never overlap.
    World w;
    EXPECT_EQ(gResets, resetsBefore + 2);
    EXPECT_EQ(*gLevelGuard, 7);
    EXPECT_EQ(*gLastScene, "none");
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::time, 0.0f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(&World::Current(), &w);
}

}  // namespace
}  // namespace coretest
