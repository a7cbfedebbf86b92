/*
 * Checks which per-frame methods the reflected type data records for a component type, and that
 * running a frame agrees with it. Small component types append a line to one shared vector from
 * their overrides, so its contents show both what ran and in which order. The test first compares
 * the TypeInfo flags, then steps a World with the components on a single object, and last repeats
 * the step with components disabled and enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace framepass {

// Shared by the component types here and not tied to a World, so it has to be cleared before each
// frame whose lines are compared.
std::vector<std::string> calls;

// Moments reached through every way a type can come by them.
class Quiet : public engine::Component {};
class Public : public engine::Component {
public:
    void Update() override { calls.push_back("Public.Update"); }
};
class Private : public engine::Component {
    void FixedUpdate() override { calls.push_back("Private.FixedUpdate"); }
    void LateUpdate() override { calls.push_back("Private.LateUpdate"); }
};
// Has no override of its own and writes "Public.Update", the same line as its base.
class Inherited : public Public {};
// Left out of the REFLECT list below, so it stands for a component that has no type data
// registered here yet must still be updated.
class Unreflected : public engine::Component {
public:
    void Update() override { calls.push_back("Unreflected.Update"); }
};

}  // namespace framepass

REFLECT(framepass::Quiet)
REFLECT(framepass::Public)
REFLECT(framepass::Private)
REFLECT(framepass::Inherited)

namespace framepass {
namespace {

TEST(FramePassTest, TypesWithoutAMomentLeaveItsPassAndTheRestStillRunIt) {
    struct Case {
        const engine::TypeInfo* type;
        bool fixed, update, late;
    };
    const Case cases[] = {
        {engine::reflect::Find(std::type_index(typeid(Quiet))), false, false, false},
        {engine::reflect::Find(std::type_index(typeid(Public))), false, true, false},
        // A private override cannot be seen from outside, so it is kept in every pass.
        {engine::reflect::Find(std::type_index(typeid(Private))), true, true, true},
        {engine::reflect::Find(std::type_index(typeid(Inherited))), false, true, false},
    };
    for (const Case& c : cases) {
        // Stops the test if the type was not found, since the next lines dereference the pointer.
        ASSERT_NE(c.type, nullptr);
        EXPECT_EQ(c.type->hasFixedUpdate, c.fixed) << c.type->name;
        EXPECT_EQ(c.type->hasUpdate, c.update) << c.type->name;
        EXPECT_EQ(c.type->hasLateUpdate, c.late) << c.type->name;
    }

    engine::World world;
    calls.clear();
    auto* object = engine::Object::Create("probe");
    object->AddComponent<Quiet>();
    object->AddComponent<Unreflected>();
    object->AddComponent<Private>();
    auto* inherited = object->AddComponent<Inherited>();
    // A step of exactly one fixed interval makes one FixedUpdate due, which is why its line
    // appears once.
    world.Step(engine::Time::fixedDeltaTime);
    // Fixed update, then updates in the order the components were added, then late update. Quiet
    // adds no line.
    const std::vector<std::string> frame = {"Private.FixedUpdate", "Unreflected.Update", "Public.Update",
                                            "Private.LateUpdate"};
    EXPECT_EQ(calls, frame);

    // A component disabled before its start starts, and joins the passes, once enabled.
    calls.clear();
    // With inherited disabled, a "Public.Update" line can come only from late.
    inherited->SetEnabled(false);
    auto* late = object->AddComponent<Public>();
    late->SetEnabled(false);
    world.Step(engine::Time::fixedDeltaTime);
    EXPECT_EQ(calls, (std::vector<std::string>{"Private.FixedUpdate", "Unreflected.Update", "Private.LateUpdate"}));
    calls.clear();
    late->SetEnabled(true);
    world.Step(engine::Time::fixedDeltaTime);
    EXPECT_EQ(calls, (std::vector<std::string>{"Private.FixedUpdate", "Unreflected.Update", "Public.Update",
                                               "Private.LateUpdate"}));
    EXPECT_TRUE(late->hasStarted());
}

}  // namespace
}  // namespace framepass
