/*
 * Checks how an event calls the bindings stored with it and the listeners added at run time. A
 * binding names its component and method as text, so the tests build one with Bind, fire it
 * through an event and read back what the receiver recorded. The large table covers lookup,
 * overloads, arguments, fields and the log line of each failure; the smaller tests cover destroyed
 * targets, listener removal and destroyed owners.
 */
#include "engine/core/SceneEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CoreFixture.h"

namespace coretest {
namespace {

using engine::Binding;
using engine::Boxed;
using engine::Object;
using engine::SceneEvent;

// File-wide because a static method has no receiver to record into. It outlives a test, so the
// fixture and the table loop both clear it.
std::vector<std::string> gAnnounced;

// What scene bindings call: methods, overloads, a static method and settable fields.
class BindingReceiver : public engine::Component {
public:
    std::string text;  // filled by bindings, as a level's string properties are
    float speed = 1;
    std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit"); }
    void SetLevel(int v) { calls.push_back("SetLevel " + std::to_string(v)); }
    void Take(int v) { calls.push_back("Take(int) " + std::to_string(v)); }
    void Take(float v) {
        // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
        std::ostringstream s;
        s << "Take(float) " << v;
        calls.push_back(s.str());
    }
    void Take(std::string v) { calls.push_back("Take(string) " + v); }
    void Take(bool v) { calls.push_back(std::string("Take(bool) ") + (v ? "true" : "false")); }
    void Pick(Object* o) { calls.push_back("Pick " + (o ? o->name : std::string("null"))); }
    static void Announce(std::string s) { gAnnounced.push_back(s); }

    // Folds calls and fields into one string, so a single comparison also catches a call or field
    // change that should not have happened. After one Hit it is "Hit; text= speed=1"; with no
    // calls and default fields it equals kUntouched.
    std::string State() const {
        std::ostringstream s;
        for (const std::string& c : calls) s << c << "; ";
        s << "text=" << text << " speed=" << speed;
        return s.str();
    }
};
// Take is overloaded, so its name alone does not pick a function; each METHOD_AS spells out the
// signature to register.
REFLECT(BindingReceiver, FIELDS(text, speed), METHODS(Hit, SetLevel, Pick, Announce), METHOD_AS(Take, void (Self::*)(int)),
        METHOD_AS(Take, void (Self::*)(float)), METHOD_AS(Take, void (Self::*)(std::string)),
        METHOD_AS(Take, void (Self::*)(bool)))

const std::string kUntouched = "text= speed=1";

class SceneEventTest : public CoreTest {
protected:
    // Two components of one type sit on the same object, so that a component index has something
    // to choose between.
    SceneEventTest() {
        gAnnounced.clear();
        target = Object::Create("target");
        first = target->AddComponent<BindingReceiver>();
        second = target->AddComponent<BindingReceiver>();
        other = Object::Create("other");
    }

    // A binding as the scene loader builds it from {"target": ..., "component": ..., "method": ...}.
    Binding Bind(const std::string& method, Binding::Arg arg = Binding::Arg::None, Boxed constant = {},
                 const std::string& component = "BindingReceiver", int index = 1) const {
        // The index counts from 1, so 1 reaches first and 2 reaches second. The table looks for
        // the where text in the log line of a failed call.
        Binding b;
        b.target = target;
        b.component = component;
        b.componentIndex = index;
        b.method = method;
        b.arg = arg;
        b.constant = constant;
        b.where = "level.json:12:5";
        return b;
    }

    Object* target = nullptr;
    BindingReceiver* first = nullptr;
    BindingReceiver* second = nullptr;
    Object* other = nullptr;
};

// Hides the event's argument types behind one std::function type, so that events of different
// signatures fit in one table. The types are deduced from the values: Fire() makes a SceneEvent<>,
// Fire(7) a SceneEvent<int>. Text has to be passed as std::string, since a bare literal would
// deduce const char*.
template <class... Args>
std::function<void(const Binding&)> Fire(Args... args) {
    // Captures by value, because Fire has returned long before the loop calls this.
    return [=](const Binding& b) {
        SceneEvent<Args...> event;
        event.bindings = {b};
        event.Invoke(args...);
    };
}

TEST_F(SceneEventTest, ABindingCallsWhatItNamesWithItsArgument) {
    using Arg = Binding::Arg;
    struct Case {
        const char* name;
        Binding binding;
        std::function<void(const Binding&)> fire;
        std::string first, second;
        std::vector<std::string> announced;
        engine::LogLevel logLevel;
        const char* logged;  // a piece of the one line logged, or null for none
    };
    using L = engine::LogLevel;
    // Built inside the test because the rows use target and other, which the fixture's constructor
    // sets. The failing rows expect both receivers untouched, so an error must leave no partial
    // effect.
    const std::vector<Case> cases = {
        {"an instance method", Bind("Hit"), Fire(), "Hit; " + kUntouched, kUntouched, {}, L::Info, nullptr},
        {"a constant argument", Bind("SetLevel", Arg::Constant, 4), Fire(), "SetLevel 4; " + kUntouched, kUntouched, {}, L::Info,
         nullptr},
        {"the event's own argument", Bind("SetLevel", Arg::Dynamic), Fire(7), "SetLevel 7; " + kUntouched, kUntouched, {},
         L::Info, nullptr},
        {"a static method", Bind("Announce", Arg::Constant, "hi"), Fire(), kUntouched, kUntouched, {"hi"}, L::Info, nullptr},
        {"a static method with the event's argument", Bind("Announce", Arg::Dynamic), Fire(std::string("yo")), kUntouched,
         kUntouched, {"yo"}, L::Info, nullptr},
        {"the int overload", Bind("Take", Arg::Constant, 2), Fire(), "Take(int) 2; " + kUntouched, kUntouched, {}, L::Info,
         nullptr},
        {"the float overload", Bind("Take", Arg::Constant, 2.5f), Fire(), "Take(float) 2.5; " + kUntouched, kUntouched, {},
         L::Info, nullptr},
        {"the string overload", Bind("Take", Arg::Constant, "two"), Fire(), "Take(string) two; " + kUntouched, kUntouched, {},
         L::Info, nullptr},
        {"the bool overload", Bind("Take", Arg::Constant, true), Fire(), "Take(bool) true; " + kUntouched, kUntouched, {},
         L::Info, nullptr},
        {"the overload of the event's argument", Bind("Take", Arg::Dynamic), Fire(false), "Take(bool) false; " + kUntouched,
         kUntouched, {}, L::Info, nullptr},
        {"an object argument", Bind("Pick", Arg::Constant, Boxed(other)), Fire(), "Pick other; " + kUntouched, kUntouched, {},
         L::Info, nullptr},
        {"a string field", Bind("text", Arg::Constant, "Hello"), Fire(), "text=Hello speed=1", kUntouched, {}, L::Info,
         nullptr},
        {"a float field from an int", Bind("speed", Arg::Constant, 3), Fire(), "text= speed=3", kUntouched, {}, L::Info,
         nullptr},
        {"a field from the event's argument", Bind("speed", Arg::Dynamic), Fire(0.5f), "text= speed=0.5", kUntouched, {},
         L::Info, nullptr},
        {"\"BindingReceiver#2\": the second component of the type", Bind("Hit", Arg::None, {}, "BindingReceiver", 2), Fire(), kUntouched,
         "Hit; " + kUntouched, {}, L::Info, nullptr},
        {"\"BindingReceiver#3\" when there are two", Bind("Hit", Arg::None, {}, "BindingReceiver", 3), Fire(), kUntouched, kUntouched, {},
         L::Warning, "has no BindingReceiver"},
        {"a field given the wrong kind", Bind("text", Arg::Constant, 5), Fire(), kUntouched, kUntouched, {}, L::Error,
         "cannot take 5"},
        {"an argument no overload takes", Bind("SetLevel", Arg::Constant, "x"), Fire(), kUntouched, kUntouched, {}, L::Error,
         "\"SetLevel\""},
        {"an unknown method", Bind("Nope"), Fire(), kUntouched, kUntouched, {}, L::Error, "\"Nope\""},
        {"an unknown component type", Bind("Hit", Arg::None, {}, "Nobody"), Fire(), kUntouched, kUntouched, {}, L::Error,
         "unknown component type \"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture captured;
        // The cases share both receivers, so everything a binding can change goes back to its
        // default first; otherwise the Hit of the first case would show up in the second.
        first->calls.clear();
        second->calls.clear();
        first->text = second->text = "";
        first->speed = second->speed = 1;
        gAnnounced.clear();
        c.fire(c.binding);
        EXPECT_EQ(first->State(), c.first);
        EXPECT_EQ(second->State(), c.second);
        EXPECT_EQ(gAnnounced, c.announced);
        if (c.logged) {
            // One line in total, and that line must hold both the expected piece and the binding's
            // place in the level file.
            EXPECT_EQ(captured.lines.size(), 1u) << captured.All();
            EXPECT_EQ(captured.Count(c.logLevel, {c.logged, "level.json:12:5"}), 1) << captured.All();
        } else {
            EXPECT_TRUE(captured.lines.empty()) << captured.All();
        }
    }
}

TEST_F(SceneEventTest, ABindingToADestroyedObjectIsSkippedQuietly) {
    SceneEvent<> event;
    // Both bindings name the same target, so the different results come from Announce being
    // static.
    event.bindings = {Bind("Hit"), Bind("Announce", Binding::Arg::Constant, "still")};
    Object::Destroy(target);
    world().Step();
    event.Invoke();
    EXPECT_EQ(gAnnounced, std::vector<std::string>{"still"}) << "a static method needs no target";
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

// Three receivers hear the event: first through the binding, second through a delegate, and seen
// through an owned lambda. Value 1 reaches all three, 2 misses second after RemoveListener, and 3
// reaches first alone after RemoveAllListeners.
TEST_F(SceneEventTest, RemoveAllListenersDropsOnlyTheRunTimeListeners) {
    SceneEvent<int> event;
    event.bindings = {Bind("SetLevel", Binding::Arg::Dynamic)};
    std::vector<int> seen;
    TraceProbe* owner = Make("owner");
    event.AddListener(engine::Delegate<int>::Bind(second, &BindingReceiver::SetLevel, "SetLevel"));
    event.AddListener(owner, [&](int v) { seen.push_back(v); });
    event.Invoke(1);
    // This delegate is built anew, so the removal has to match by what it is bound to, not by
    // identity.
    event.RemoveListener(engine::Delegate<int>::Bind(second, &BindingReceiver::SetLevel, "SetLevel"));
    event.Invoke(2);
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"SetLevel 1", "SetLevel 2", "SetLevel 3"}));
    EXPECT_EQ(second->calls, std::vector<std::string>{"SetLevel 1"});
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(event.GetPersistentEventCount(), 1);
    EXPECT_EQ(event.listenerCount(), 0);
}

// The listener is not removed by hand; destroying its owner's object has to be enough. The first
// Invoke brings the count to 1 and the second must leave it there.
TEST_F(SceneEventTest, ARunTimeListenerWhoseOwnerIsGoneIsSkipped) {
    SceneEvent<> event;
    TraceProbe* owner = Make("owner");
    int calls = 0;
    event.AddListener(owner, [&] { ++calls; });
    event.Invoke();
    Object::Destroy(&owner->gameObject());
    world().Step();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace coretest
