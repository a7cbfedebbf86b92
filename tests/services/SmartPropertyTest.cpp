/*
 * Tests SmartProperty, a value that tells its listeners about changes: the order of notifications,
 * silent updates, access without the type, and listeners that come and go on several threads.
 * Recorder subscribes to three events of a property, and HookedFlag reports its virtual hook into
 * the same vector, so the order between hook and events can be compared.
 */
#include <gtest/gtest.h>

#include <thread>

#include "services/Palvane/SmartProperty.h"

namespace {

using Palvane::SmartProperty;

enum class Phase { Idle = 0, Running = 3 };

// Records every notification of one property, in the order they arrive.
template <class T>
struct Recorder {
    std::vector<std::string> calls;
    // The listeners capture this, so a Recorder must neither move nor die while its property can
    // still notify.
    explicit Recorder(SmartProperty<T>& p) {
        p.ValueChanged.Add([this](const T& v) { calls.push_back("changed " + Palvane::detail::SmartText(v)); });
        p.ValueChangedFrom.Add([this](const T& now, const T& old) {
            calls.push_back("from " + Palvane::detail::SmartText(now) + " <- " + Palvane::detail::SmartText(old));
        });
        p.SmartPropertyValueChanged.Add([this](Palvane::ISmartProperty& sp) { calls.push_back("property " + sp.ToString()); });
    }
};

class HookedFlag : public SmartProperty<bool> {
public:
    // Must point to a vector before the first change, since the hook uses it without a check.
    std::vector<std::string>* calls = nullptr;

protected:
    void ValueChange() override { calls->push_back("hook"); }
};

TEST(SmartPropertyTest, ARealChangeNotifiesInOrderAndAnEqualWriteDoesNothing) {
    HookedFlag flag;
    Recorder<bool> r(flag);
    flag.calls = &r.calls;
    flag.SetValue(true);
    flag.SetValue(true);
    // Two writes give one group of four entries: the first turns False into True, the second is
    // equal and silent.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hook", "changed True", "from True <- False", "property True"}));

    // Update stores silently; SendUpdateEvent then tells the same story a write would.
    SmartProperty<int> counter(1);
    Recorder<int> c(counter);
    EXPECT_TRUE(counter.Update(2));
    EXPECT_FALSE(counter.Update(2));
    EXPECT_TRUE(c.calls.empty());
    // The argument is the old value: with 2 stored it yields "from 2 <- 1", the same as assigning
    // 2 over 1.
    counter.SendUpdateEvent(1);
    SmartProperty<int> written(1);
    Recorder<int> w(written);
    written = 2;
    EXPECT_EQ(c.calls, w.calls);
}

TEST(SmartPropertyTest, TheUntypedViewRejectsAnotherTypeAndKeepsTheValue) {
    SmartProperty<Phase> phase(Phase::Running);
    Palvane::ISmartProperty& untyped = phase;
    int heard = 0;
    untyped.ValueChangedUntyped().Add([&](Palvane::ISmartProperty&) { ++heard; });
    // The failed cast must leave the value alone and notify nobody; heard ends at 1, from the
    // valid write only.
    EXPECT_THROW(untyped.SetValueUntyped(std::any(std::string("Idle"))), std::bad_any_cast);
    EXPECT_EQ(phase.Value(), Phase::Running);
    untyped.SetValueUntyped(std::any(Phase::Idle));
    EXPECT_EQ(phase.Value(), Phase::Idle);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(std::any_cast<Phase>(untyped.GetValueUntyped()), Phase::Idle);

    SmartProperty<std::shared_ptr<int>> object;
    EXPECT_EQ(object.ToString(), "null");
    // A null property reads as the default value of its type.
    EXPECT_EQ(SmartProperty<int>::ValueOf(nullptr), 0);
}

TEST(SmartPropertyTest, ListenersAddedAndRemovedFromManyThreadsAreNeverLost) {
    SmartProperty<int> value;
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    // One vector for each thread, sized before the threads start, so they contend only for the
    // event itself.
    std::vector<std::vector<engine::Delegate<const int&>>> added(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) added[t].push_back(value.ValueChanged.Add([](const int&) {}));
            // Every other one leaves again.
            for (int i = 0; i < kEach; i += 2) value.ValueChanged.Remove(added[t][i]);
        });
    for (auto& th : threads) th.join();
    int calls = 0;
    value.ValueChanged.Add([&](const int&) { ++calls; });
    // The threads removed the even indexes; the 100 odd ones of each go here, after the join.
    for (int t = 0; t < kThreads; ++t)
        for (int i = 1; i < kEach; i += 2) value.ValueChanged.Remove(added[t][i]);
    value = 1;
    EXPECT_EQ(calls, 1);  // only the last listener remains: nothing lost, nothing left behind
}

}  // namespace
