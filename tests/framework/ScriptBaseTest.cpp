/*
 * Checks who takes a bus subscription away and when: a script component on disable or destruction,
 * a state behaviour on leaving its state or on destruction. It does so by counting the entries on
 * the bus after each step, often with an extra copy of the same pair added from outside to expose
 * a removal too many. The singleton tests follow one instance through lookup, destruction and
 * world shutdown. Each test needs a live world before it touches the bus or creates objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/Events.h"
#include "framework/ScriptBase.h"
#include "framework/Singleton.h"
#include "framework/StateBase.h"

namespace framework_test {

using engine::Boxed;
using QZGameBase::EventName;
using QZGameBase::Events;
using QZGameBase::ScriptBase;

// Works for defined events only, as GetEvent returns null for other numbers.
std::size_t OnBus(EventName name) { return Events::GetEvent(name)->Count(); }

// Subscribes when enabled, as most game components do, and counts frames in a routine.
class Subscriber : public ScriptBase {
public:
    int touches = 0;
    int frames = 0;
    // Static so that it can still be read once the component is gone. It carries over between
    // tests, so a test that reads it resets it first.
    static inline int heardAfterDestroy = 0;  // by any subscriber
    // Runs on each enable and subscribes afresh, which relies on the disable having removed the
    // previous subscription and routine. Otherwise touches and frames would count double after the
    // second enable.
    void OnEnable() override {
        ScriptBase::OnEnable();
        AddEvent(EventName::TouchBegin, BUS_LISTENER(OnTouch));
        StartRoutine(CountFrames());
    }
    void OnDestroy() override {
        // Set before the base class cleans up, so an event that arrives during or after that
        // cleanup is counted as heard too late.
        destroyed = true;
        ScriptBase::OnDestroy();
    }
    void OnTouch(const Boxed&) {
        ++touches;
        if (destroyed) ++heardAfterDestroy;
    }
    // The same pair that OnEnable subscribes, for callers outside the class. The bus cannot tell
    // the two apart, which the tests use to detect excess removals.
    ScriptBase::Action Touch() { return ScriptBase::Action::Bind(this, &Subscriber::OnTouch, "OnTouch"); }

private:
    bool destroyed = false;
    // Has no end of its own and runs until ScriptBase stops it. It waits before counting, so two
    // steps after the enable give exactly 2.
    engine::Routine CountFrames() {
        while (true) {
            co_await engine::NextFrame();
            ++frames;
        }
    }
};

Subscriber* MakeSubscriber(const std::string& name = "sub") {
    return engine::Object::Create(name)->AddComponent<Subscriber>();
}

TEST(ScriptBase, EachDisableTakesItsSubscriptionsAndRoutinesAndDestroyLeavesNothing) {
    struct Way {
        const char* name;
        std::function<void(Subscriber&, bool on)> set;
    };
    // Both ways of switching off must behave alike: through the component's own flag and through
    // the object that holds it.
    const Way ways[] = {
        {"component enabled", [](Subscriber& s, bool on) { s.SetEnabled(on); }},
        {"object active", [](Subscriber& s, bool on) { s.gameObject().SetActive(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        engine::World world;
        Subscriber* s = MakeSubscriber();
        world.StepFrames(2);
        Events::InvokeEvent(EventName::TouchBegin, 0);
        EXPECT_EQ(s->touches, 1);
        EXPECT_EQ(s->frames, 2);

        // Two cycles, because leftovers may only show on the second. Touches go 1, then 2 after
        // the first re-enable and 3 after the second; the raise made while disabled adds nothing.
        for (int cycle = 0; cycle < 2; ++cycle) {
            way.set(*s, false);
            EXPECT_EQ(OnBus(EventName::TouchBegin), 0u);
            EXPECT_TRUE(s->eventList().empty());
            int frames = s->frames;
            world.StepFrames(3);
            Events::InvokeEvent(EventName::TouchBegin, 0);
            EXPECT_EQ(s->touches, 1 + cycle);
            EXPECT_EQ(s->frames, frames) << "a routine ran on after the disable";

            way.set(*s, true);
            // Exactly one: zero would mean that the enable did not subscribe again, two that the
            // disable left the old entry behind.
            EXPECT_EQ(OnBus(EventName::TouchBegin), 1u);
            Events::InvokeEvent(EventName::TouchBegin, 0);
            EXPECT_EQ(s->touches, 2 + cycle);
        }

        // Destroyed while enabled, so here the destruction itself has to clear the subscription.
        engine::Object::Destroy(&s->gameObject());
        world.Step();
        EXPECT_EQ(OnBus(EventName::TouchBegin), 0u);
    }
}

TEST(ScriptBase, DestroyingADisabledComponentRemovesNothingTwice) {
    engine::World world;
    Subscriber* s = MakeSubscriber();
    // The same pair once more, put on the bus by someone else: not the component's to remove.
    Events::AddEvent(EventName::TouchBegin, s->Touch());
    ASSERT_EQ(OnBus(EventName::TouchBegin), 2u);

    // Takes the component's own copy and leaves the outsider's. The destroy that follows must not
    // remove by pair again, or the count would drop to 0.
    s->SetEnabled(false);
    EXPECT_EQ(OnBus(EventName::TouchBegin), 1u);
    engine::Object::Destroy(s);
    world.Step();
    EXPECT_EQ(OnBus(EventName::TouchBegin), 1u);
    // What is left points at a destroyed component and is skipped.
    Events::InvokeEvent(EventName::TouchBegin, 0);
}

// Raises TouchEnd as it goes, after the components before it on its object have heard OnDestroy.
class Announcer : public engine::Component {
public:
    void OnDestroy() override { Events::InvokeEvent(EventName::TouchEnd, 0); }
};

TEST(ScriptBase, ASubscriptionMadeWhileDisabledGoesWhenTheComponentIsDestroyed) {
    struct Way {
        const char* name;
        bool wakes;  // false: made on an inactive object, so it never wakes and never hears OnDestroy
        std::function<void(engine::World&, Subscriber&)> destroy;
    };
    // The ways differ in when destruction happens and whether OnDestroy is heard. In the last one
    // it is not, so the cleanup cannot depend on OnDestroy alone.
    const Way ways[] = {
        {"component destroyed", true,
         [](engine::World& w, Subscriber& s) {
             engine::Object::Destroy(&s);
             w.Step();
         }},
        {"object destroyed", true,
         [](engine::World& w, Subscriber& s) {
             engine::Object::Destroy(&s.gameObject());
             w.Step();
         }},
        {"object destroyed at once", true, [](engine::World& w, Subscriber& s) { w.DestroyImmediate(&s.gameObject()); }},
        {"never woken", false,
         [](engine::World& w, Subscriber& s) {
             engine::Object::Destroy(&s.gameObject());
             w.Step();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        engine::World world;
        engine::Object* o = engine::Object::Create("sub");
        // Must come before AddComponent, otherwise the subscriber would wake and enable at once.
        if (!way.wakes) o->SetActive(false);
        Subscriber* s = o->AddComponent<Subscriber>();
        // Added after the subscriber so that its raise comes once the subscriber has heard
        // OnDestroy. If the subscription were still live then, heardAfterDestroy would go up.
        o->AddComponent<Announcer>();
        if (way.wakes) s->SetEnabled(false);
        ASSERT_EQ(OnBus(EventName::TouchBegin), 0u);

        // Another object subscribes the disabled component.
        s->AddEvent(EventName::TouchEnd, s->Touch());
        ASSERT_EQ(OnBus(EventName::TouchEnd), 1u);
        Subscriber::heardAfterDestroy = 0;
        way.destroy(world, *s);
        EXPECT_EQ(OnBus(EventName::TouchEnd), 0u);
        EXPECT_EQ(Subscriber::heardAfterDestroy, 0) << "it heard the bus after its OnDestroy";
    }
}

TEST(ScriptBase, RemoveEventDropsOneRecordAndAsksTheBusEveryTime) {
    engine::World world;
    Subscriber* s = MakeSubscriber();
    s->AddEvent(EventName::TouchEnd, s->Touch());
    s->AddEvent(EventName::TouchEnd, s->Touch());
    ASSERT_EQ(s->eventList().size(), 3u);  // with the TouchBegin of its enable
    ASSERT_EQ(OnBus(EventName::TouchEnd), 2u);

    // Naming target, method and text gives the same pair as Touch(), so it matches. One of the two
    // equal records goes, and one bus entry with it.
    s->RemoveEvent(EventName::TouchEnd, s, &Subscriber::OnTouch, "OnTouch");
    EXPECT_EQ(s->eventList().size(), 2u);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 1u);

    // A pair it never recorded: the bus is still asked.
    Events::AddEvent(EventName::LevelEnd, s->Touch());
    // The bus entry was added directly and the component holds no record of it. It still goes,
    // while the component's list stays at 2.
    s->RemoveEvent(EventName::LevelEnd, s->Touch());
    EXPECT_EQ(OnBus(EventName::LevelEnd), 0u);
    EXPECT_EQ(s->eventList().size(), 2u);

    s->SetEnabled(false);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 0u);
}

TEST(ScriptBase, ANullCallbackIsIgnored) {
    engine::World world;
    Subscriber* s = MakeSubscriber();
    s->AddEvent(EventName::TouchEnd, ScriptBase::Action());
    // The one record is the TouchBegin from OnEnable; the null action is neither recorded nor
    // passed to the bus.
    EXPECT_EQ(s->eventList().size(), 1u);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 0u);
}

TEST(ScriptBase, PrintAllRegisteredEventsWritesALinePerSubscription) {
    engine::World world;
    Subscriber* s = MakeSubscriber();
    s->AddEvent(EventName::AdShown_INTERSTITIAL, s->Touch());
    std::vector<std::string> lines;
    // Attached after the setup so that only the printed lines are captured, and removed before
    // `lines` goes out of scope.
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    s->PrintAllRegisteredEvents();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{"Event name: TouchBegin, action: OnTouch",
                                               "Event name: AdShown_INTERSTITIAL, action: OnTouch"}));
}

// ---- StateBase ----

class EntryState : public QZGameBase::StateBase {
public:
    int touches = 0;
    // Subscribes on each entry, so it depends on the base class dropping the subscription on each
    // exit. Some tests pass a null animator, so it must not be used here.
    void OnStateEnter(engine::Component* animator, int stateHash, int layer) override {
        StateBase::OnStateEnter(animator, stateHash, layer);
        AddEvent(EventName::TouchEnd, this, &EntryState::OnTouch, "OnTouch");
    }
    void OnTouch(const Boxed&) { ++touches; }
};

TEST(StateBase, LeavingTheStateTakesItsSubscriptionsAndEnteringAgainRearms) {
    engine::World world;
    auto state = std::make_unique<EntryState>();
    // A copy of the pair the behaviour does not own stays through everything below.
    Events::AddEvent(EventName::TouchEnd, Events::Listener::Bind(state.get(), &EntryState::OnTouch, "OnTouch"));

    state->OnStateEnter(nullptr, 11, 0);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 2u);
    state->OnStateExit(nullptr, 11, 0);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 1u);
    // The state exit has already removed the behaviour's own entry. A second removal by pair would
    // take the outsider's copy and give 0.
    state->OnStateMachineExit(nullptr, 7, 0);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 1u);

    state->OnStateEnter(nullptr, 11, 0);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 2u);
    // Here the machine is left without a state exit first, and this call alone must remove the
    // subscription.
    state->OnStateMachineExit(nullptr, 7, 0);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 1u);

    // Entered and never left: its subscription goes with it.
    state->OnStateEnter(nullptr, 11, 0);
    // Destroying the behaviour removes its own entry but not the copy added directly to the bus,
    // whose target is now gone.
    state.reset();
    EXPECT_EQ(OnBus(EventName::TouchEnd), 1u);
    Events::InvokeEvent(EventName::TouchEnd, 0);  // the leftover copy is skipped
}

// ---- Singleton ----

class Jukebox : public QZGameBase::Singleton<Jukebox> {};

const char* const kJukeboxObject = "(singleton) framework_test::Jukebox";

TEST(Singleton, MakesOneInstanceThatSurvivesSceneLoads) {
    engine::World world;
    Jukebox* j = Jukebox::Instance();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->gameObject().name, kJukeboxObject);
    // Being in the persistent scene is what lets the instance survive scene loads; no load is
    // performed here.
    EXPECT_EQ(j->gameObject().scene(), &world.persistentScene());
    EXPECT_EQ(Jukebox::Instance(), j);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Jukebox>().size(), 1u);

    // Once it is gone, the next ask makes another.
    engine::Object::Destroy(&j->gameObject());
    world.Step();
    Jukebox* again = Jukebox::Instance();
    ASSERT_NE(again, nullptr);
    // Counts instances instead of comparing pointers, since the new one could be placed at the old
    // address.
    EXPECT_EQ(engine::Object::FindObjectsOfType<Jukebox>().size(), 1u);
}

TEST(Singleton, TakesTheOneAlreadyInTheScene) {
    engine::World world;
    Jukebox* placed = engine::Object::Create("radio")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), placed);
    // Finding no object under the singleton's name shows that the placed component was adopted and
    // nothing extra was made.
    EXPECT_EQ(engine::Object::Find(kJukeboxObject), nullptr);
}

// Asks for the singleton while the world goes away.
class LateAsker : public engine::Component {
public:
    // Has to be set before the world ends, since OnDestroy calls it unchecked and an empty
    // std::function throws.
    std::function<void(Jukebox*)> answer;
    void OnDestroy() override { answer(Jukebox::Instance()); }
};

TEST(Singleton, AskedDuringQuitItAnswersNullAndMakesNothing) {
    bool asked = false;
    Jukebox* answer = nullptr;
    {
        engine::World world;
        // Makes the instance first, so the later null is an answer given although a singleton had
        // existed in this world.
        ASSERT_NE(Jukebox::Instance(), nullptr);
        engine::Object::Create("asker")->AddComponent<LateAsker>()->answer = [&](Jukebox* j) {
            asked = true;
            answer = j;
        };
    }
    // `answer` starts as null, so without this flag a callback that never ran would pass the next
    // check.
    EXPECT_TRUE(asked);
    EXPECT_EQ(answer, nullptr);

    // A new process has not quit.
    engine::World world;
    EXPECT_NE(Jukebox::Instance(), nullptr);
}

// The animator itself drives a state behaviour: entering Walk subscribes, leaving it unsubscribes.
TEST(StateBase, AnAnimatorEntersAndLeavesItsState) {
    engine::World world;
    auto* body = engine::Object::Create("Body");
    auto* animator = body->AddComponent<engine::Animator>();
    // Speed defaults to 1, which keeps the animator in Walk after the Move trigger until the test
    // sets it below 0.1.
    animator->SetController(engine::AnimatorController::Parse(R"({
      "parameters": [{"name": "Move", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
      "layers": [{"name": "Base", "default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 1, "loop": true}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"trigger": "Move"}]},
                        {"from": "Walk", "to": "Idle", "conditions": [{"float": "Speed", "less": 0.1}]}]}]})",
                                                              "walker.json"));
    // The test keeps its own reference, so the final count of 0 comes from leaving the state and
    // not from the behaviour being destroyed.
    auto state = std::make_shared<EntryState>();
    ASSERT_TRUE(animator->AddBehaviour("Walk", state));
    world.Step();
    // The animator is in Idle, so attaching a behaviour to Walk must not subscribe anything yet.
    EXPECT_EQ(OnBus(EventName::TouchEnd), 0u);
    animator->SetTrigger("Move");
    world.StepFrames(2);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 1u);
    animator->SetFloat("Speed", 0);
    // Plenty of frames for the change back to Idle; the test does not fix the frame on which it
    // happens.
    world.StepFrames(60);
    EXPECT_EQ(OnBus(EventName::TouchEnd), 0u);
}


}  // namespace framework_test

