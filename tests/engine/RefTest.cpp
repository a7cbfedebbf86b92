/*
 * Checks object handles and the callbacks built on them across the destruction of their targets.
 * Destruction takes effect at the end of a frame, so tests destroy, call Step() on the world and
 * only then expect handles to be empty and callbacks to be skipped. Handles are also tested for
 * reused slots, for conversion between base and derived types and for the error raised on use when
 * empty; delegates also for equality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace coretest {
namespace {

using engine::Object;
using engine::Ref;

// Records what the delegates call. OnBonus stores the negated value, so the list tells which of
// the two methods ran.
class DelegateTarget : public engine::Component {
public:
    std::vector<int> scores;
    int resets = 0;
    void OnScore(int v) { scores.push_back(v); }
    void OnBonus(int v) { scores.push_back(-v); }
    void Reset() { ++resets; }
};
REFLECT(DelegateTarget, METHODS(OnScore, OnBonus, Reset))

using RefTest = CoreTest;

// A handle stays usable until the end of the frame that destroyed its target, then reads as
// empty for good, also once the target's slot is reused.
TEST_F(RefTest, AHandleReadsAsEmptyOnceItsTargetIsDestroyedAtTheEndOfTheFrame) {
    // How to destroy something, and which of the three handles must be empty one Step later.
    // Destroying the parent takes the child with it; destroying a component leaves its object
    // alive.
    struct Case {
        const char* name;
        std::function<void(Object& parent, TraceProbe& child)> destroy;
        bool parentGone;
        bool childObjectGone;
        bool childComponentGone;
    };
    const std::vector<Case> cases = {
        {"the object", [](Object&, TraceProbe& c) { Object::Destroy(&c.gameObject()); }, false, true, true},
        {"its parent", [](Object& p, TraceProbe&) { Object::Destroy(&p); }, true, true, true},
        {"the component only", [](Object&, TraceProbe& c) { Object::Destroy(&c); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Object* parent = Object::Create("parent");
        TraceProbe* child = Make("child", parent);
        Ref<Object> parentRef = parent;
        Ref<Object> childRef = &child->gameObject();
        Ref<TraceProbe> probeRef = child;
        Ref<engine::Component> asComponent = probeRef;
        // Noted now, because the child cannot be asked for its slot once it is gone.
        const uint32_t childSlot = child->gameObject().slotIndex();
        world().Step();
        c.destroy(*parent, *child);
        EXPECT_TRUE(parentRef && childRef && probeRef) << "destroying waits for the end of the frame";
        world().Step();
        EXPECT_EQ(!parentRef, c.parentGone);
        EXPECT_EQ(!childRef, c.childObjectGone);
        EXPECT_EQ(!probeRef, c.childComponentGone);
        EXPECT_EQ(!asComponent, c.childComponentGone);
        // IsSet tells a handle whose target died from one that never had a target; the bool
        // conversion is false for both.
        EXPECT_TRUE(parentRef.IsSet() && childRef.IsSet() && probeRef.IsSet()) << "it was given a target";
        EXPECT_EQ(probeRef == nullptr, c.childComponentGone);

        // New objects take the freed slots; a stale handle never names them.
        bool slotReused = false;
        // The 50 new objects are enough to reach the freed slot. When only the component was
        // destroyed, its object still holds the slot, so no new object may get it.
        for (int i = 0; i < 50; ++i) slotReused |= Object::Create("fresh")->slotIndex() == childSlot;
        EXPECT_EQ(slotReused, c.childObjectGone);
        EXPECT_EQ(!parentRef, c.parentGone);
        EXPECT_EQ(!childRef, c.childObjectGone);
        EXPECT_EQ(!probeRef, c.childComponentGone);
    }
}

// Covers both kinds of empty handle: one never assigned and one whose target was destroyed.
TEST_F(RefTest, DereferencingAnEmptyHandleRaisesAMissingReferenceThatNamesTheType) {
    Ref<Object> unset;
    EXPECT_FALSE(unset);
    EXPECT_FALSE(unset.IsSet());
    EXPECT_TRUE(unset == nullptr);
    Ref<TraceProbe> destroyed = Make("gone");
    Object::Destroy(&destroyed->gameObject());
    world().Step();
    try {
        (void)unset->name;
        // Reached only if the access above did not throw.
        ADD_FAILURE() << "no missing reference raised";
    } catch (const engine::MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("Object"), std::string::npos) << e.what();
    }
    try {
        (void)destroyed->updates;
        ADD_FAILURE() << "no missing reference raised";
    } catch (const engine::MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("TraceProbe"), std::string::npos) << e.what();
    }
}

TEST_F(RefTest, AHandleConvertsToItsBaseAndCastsBackOnlyToWhatTheTargetIs) {
    TraceProbe* probe = Make("p");
    Ref<engine::Component> base = Ref<TraceProbe>(probe);
    EXPECT_EQ(base.Get(), probe);
    EXPECT_EQ(base.As<TraceProbe>().Get(), probe);
    // A cast to a type the target does not have gives an empty handle and does not raise.
    EXPECT_FALSE(base.As<DelegateTarget>());
    EXPECT_TRUE(base == Ref<TraceProbe>(probe));
    // Both components sit on the same object, so equality is about the component and not its
    // owner.
    EXPECT_FALSE(base == Ref<engine::Component>(&probe->transform()));
}

TEST_F(RefTest, DelegatesAreEqualForTheSameTargetAndMethod) {
    DelegateTarget* a = Make<DelegateTarget>("a");
    DelegateTarget* b = Make<DelegateTarget>("b");
    using D = engine::Delegate<int>;
    const D aScore = D::Bind(a, &DelegateTarget::OnScore, "OnScore");
    const D lambda = D::FromFunction([](int) {}, "lambda");
    struct Case {
        const char* name;
        D left, right;
        bool equal;
    };
    // Reset takes no argument yet binds to a delegate that passes an int. Functions have no target
    // and method to compare, so only copies of one delegate are equal, even when the code is
    // identical.
    const std::vector<Case> cases = {
        {"the same target and method", aScore, D::Bind(a, &DelegateTarget::OnScore, "OnScore"), true},
        {"made with the macro", aScore, DELEGATE_OF(int, a, OnScore), true},
        {"another method of the same target", aScore, D::Bind(a, &DelegateTarget::OnBonus, "OnBonus"), false},
        {"a method that ignores the argument", aScore, D::Bind(a, &DelegateTarget::Reset, "Reset"), false},
        {"the same method of another target", aScore, D::Bind(b, &DelegateTarget::OnScore, "OnScore"), false},
        {"a copy of a function callback", lambda, lambda, true},
        {"two function callbacks from the same code", lambda, D::FromFunction([](int) {}, "lambda"), false},
        {"a bound method and a function", aScore, lambda, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Equality must not depend on which side a delegate stands.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
    EXPECT_EQ(aScore.methodName(), "OnScore");
    EXPECT_EQ(aScore.target(), a);
}

TEST_F(RefTest, CallbacksWhoseTargetOrOwnerIsGoneAreSkipped) {
    DelegateTarget* listener = Make<DelegateTarget>("listener");
    TraceProbe* owner = Make("owner");
    auto score = engine::Delegate<int>::Bind(listener, &DelegateTarget::OnScore, "OnScore");
    auto reset = engine::Delegate<int>::Bind(listener, &DelegateTarget::Reset, "Reset");
    int ownedCalls = 0;
    int unownedCalls = 0;
    // This callback is a plain function tied to `owner`: it runs only while that component lives.
    // The unowned one below has no such tie.
    engine::ActionT<int> owned(owner, [&](int) { ++ownedCalls; });
    auto unowned = engine::ActionT<int>::Unowned([&](int) { ++unownedCalls; });

    score(1);
    reset(1);
    owned(1);
    unowned(1);
    // The listener's fields are checked now, since they cannot be read after it is destroyed.
    EXPECT_EQ(listener->scores, std::vector<int>{1});
    EXPECT_EQ(listener->resets, 1);

    Object::Destroy(&listener->gameObject());
    Object::Destroy(&owner->gameObject());
    world().Step();
    EXPECT_FALSE(score.TargetAlive());
    EXPECT_FALSE(owned.OwnerAlive());
    score(2);  // into freed memory, if it were called
    reset(2);
    owned(2);
    unowned(2);
    // The counters are locals and outlive the objects: the owned callback stays at 1, the unowned
    // one ran again.
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(unownedCalls, 2);
}

}  // namespace
}  // namespace coretest
