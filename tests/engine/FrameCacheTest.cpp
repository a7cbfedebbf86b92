/*
 * Drives a World through reads or uneventful frames first, then makes one change and checks that
 * the next read or frame reflects it. The first test needs no stepping, since activity is asked
 * for directly. The second lets Starter components write into a vector owned by the test and
 * compares the order of the lines. The third moves an Animator round a three-state controller by
 * parameters and exit times, then counts the IK calls that reach Looker components on the same
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"

// What the frame remembers between passes (activity in the hierarchy, who starts, the animator's
// transitions and IK receivers) must follow every change that could alter it.
namespace framecache {
namespace {

using engine::Object;

class Starter : public engine::Component {
public:
    // Must point at a live vector before the component first starts or updates, because both
    // overrides dereference it unchecked.
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back(gameObject().name + ".Start"); }
    void Update() override { log->push_back(gameObject().name + ".Update"); }
};

class Looker : public engine::Component {
public:
    int calls = 0;
    void OnAnimatorIK(int) override { ++calls; }
};

}  // namespace
}  // namespace framecache

// Placed at global scope with qualified names. The unnamed namespace inside framecache does not
// get in the way, because its members can be named through framecache.
REFLECT(framecache::Starter)
REFLECT(framecache::Looker)

namespace framecache {
namespace {

TEST(FrameCacheTest, ActiveInHierarchyFollowsFlagsAndParentsAfterBeingRead) {
    engine::World world;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", &a->transform());
    Object* c = Object::Create("c", &b->transform());
    Object* off = Object::Create("off");
    off->SetActive(false);
    // Read before any change, so the checks below fail if this answer is kept and given again.
    EXPECT_TRUE(c->activeInHierarchy());

    // Only the grandparent's flag changes; b and c keep their own flags, so the new answer for c
    // has to come from two levels up.
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());

    c->transform().SetParent(&off->transform());
    EXPECT_FALSE(c->activeInHierarchy()) << "moved under an inactive parent";
    c->transform().SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy()) << "back at the root";
    Object* d = Object::Create("d", &off->transform());
    EXPECT_FALSE(d->activeInHierarchy()) << "made under an inactive parent";
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST(FrameCacheTest, AComponentEnabledAfterQuietFramesStartsBeforeItsFirstUpdate) {
    engine::World world;
    std::vector<std::string> log;
    auto* first = Object::Create("first")->AddComponent<Starter>();
    first->log = &log;
    auto* late = Object::Create("late")->AddComponent<Starter>();
    late->log = &log;
    // Disabled before the first step, so its start is still owed after five frames. Clearing the
    // log then drops the lines first wrote meanwhile.
    late->SetEnabled(false);
    world.StepFrames(5);
    log.clear();

    late->SetEnabled(true);
    world.Step();
    // late.Start comes even before first.Update, although late was made second: starts that are
    // due run ahead of the frame's updates.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "first.Update", "late.Update"}));
}

// Idle to Walk waits on Go alone, Walk to Wave needs its exit time as well as Speed below 1, and
// Wave to Idle needs its exit time alone.
const char* kController = R"({
  "parameters": [{"name": "Go", "type": "bool"}, {"name": "Speed", "type": "float"}],
  "layers": [{
    "name": "Base", "ikPass": true, "default": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
               {"name": "Wave", "length": 1}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"bool": "Go", "equals": true}], "duration": 0},
      {"from": "Walk", "to": "Wave", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"float": "Speed", "less": 1}], "duration": 0},
      {"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}
    ]
  }]
})";

TEST(FrameCacheTest, AnimatorTakesTransitionsOpenedAfterQuietFramesAndOnlyCallsIKReceivers) {
    engine::World world;
    Object* body = Object::Create("body");
    auto* a = body->AddComponent<engine::Animator>();
    a->SetController(engine::AnimatorController::Parse(kController, "Cache.json"));
    // Speed 2 fails the "less than 1" condition, which holds Walk back until the test lowers it.
    a->SetFloat("Speed", 2);
    world.StepFrames(10);  // nothing opens: the pass finds no way out of Idle many times
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");

    a->SetBool("Go", true);
    world.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Walk");

    // An exit time comes due on frames with no parameter change: taken once the condition holds.
    world.StepFrames(60);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Walk") << "the speed keeps it walking";
    a->SetFloat("Speed", 0);
    // Steps until the named state is left or the frame limit is reached, and returns the state
    // then current. If the state never changes, the comparison fails with the old name instead of
    // looping for ever.
    auto stateAfter = [&](const std::string& leaving, int frames) {
        for (int i = 0; i < frames && a->GetCurrentAnimatorStateInfo(0).name == leaving; ++i) world.Step();
        return a->GetCurrentAnimatorStateInfo(0).name;
    };
    EXPECT_EQ(stateAfter("Walk", 61), "Wave");
    EXPECT_EQ(stateAfter("Wave", 62), "Idle");
    EXPECT_EQ(stateAfter("Idle", 2), "Walk") << "Go still holds";

    // A receiver added later hears the next pass; one destroyed stops hearing.
    auto* looker = body->AddComponent<Looker>();
    world.StepFrames(2);
    EXPECT_EQ(looker->calls, 2);
    auto* second = body->AddComponent<Looker>();
    // looker is not read after this point. second must count exactly one call for each of the
    // three frames.
    Object::Destroy(looker);
    world.StepFrames(3);
    EXPECT_EQ(second->calls, 3);
}

}  // namespace
}  // namespace framecache
