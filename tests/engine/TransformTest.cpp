/*
 * Checks the rotation conventions and the parent and child arithmetic of transforms. The Euler
 * tests pin down the axis order with single vectors, then go from angles to a quaternion and back.
 * The hierarchy tests compare world and local placement against values worked out by hand,
 * including after a child is moved or given another parent. Rotations are compared as
 * orientations, because different angles or quaternion signs can describe the same one.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "CoreFixture.h"

namespace coretest {
namespace {

using engine::Object;
using glm::vec3;

// The same orientation: q and -q are one rotation.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Y up, +Z forward, left-handed; angles in degrees, applied Z, then X, then Y. Pairs of angles
// on two axes tell the order apart: each order sends the vector somewhere else.
TEST(TransformEulerTest, EulerAnglesTurnVectorsZThenXThenY) {
    struct Case {
        vec3 euler, in, out;
    };
    // In the "X before Y" row, X turns up into forward and Y then turns forward into right, giving
    // (1, 0, 0). With Y first, up would stay up and end as forward, (0, 0, 1).
    const std::vector<Case> cases = {
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitching down by 90 looks at the floor
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // turning right by 90 looks along +X
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // X before Y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Z before Y
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // Z before X
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},  // all three: up, then forward, then right again
        {{-90, 180, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(engine::EulerToQuat(c.euler) * c.in, c.out));
    }
}

TEST(TransformEulerTest, EulerAnglesRoundTripThroughARotation) {
    struct Case {
        vec3 euler;
        vec3 back;  // each in [0, 360)
    };
    // Angles come back wrapped: -30 becomes 330, and 720.5 loses two full turns to become 0.5.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, 45}, {330, 200, 45}},
        {{45, -90, 180}, {45, 270, 180}},
        {{89, 10, 350}, {89, 10, 350}},
        {{0, 720.5f, -0.5f}, {0, 0.5f, 359.5f}},
        {{120, 0, 0}, {60, 180, 180}},  // past straight down: the same orientation the other way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        const glm::quat q = engine::EulerToQuat(c.euler);
        const vec3 back = engine::QuatToEuler(q);
        // The looser tolerance allows for float error in the trip through the quaternion and back.
        EXPECT_TRUE(Near(back, c.back, 2e-3f));
        EXPECT_TRUE(SameRotation(engine::EulerToQuat(back), q));
    }
    // Straight up or down Y and Z turn about the same axis; the orientation still comes back.
    for (vec3 gimbal : {vec3(90, 30, 0), vec3(90, 30, 40), vec3(-90, 10, 70), vec3(270, 0, 15)}) {
        SCOPED_TRACE(testing::Message() << "gimbal (" << gimbal.x << ", " << gimbal.y << ", " << gimbal.z << ")");
        const glm::quat q = engine::EulerToQuat(gimbal);
        // The angles themselves are not compared, since many triples fit. With X at 90 just Y
        // minus Z matters, so (90, 30, 40) is the same orientation as (90, 350, 0).
        const vec3 back = engine::QuatToEuler(q);
        EXPECT_TRUE(SameRotation(engine::EulerToQuat(back), q));
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper bound is strict, which rounding can break: a tiny negative angle plus 360
            // rounds to exactly 360 in a float.
            EXPECT_LT(a, 360.0f);
        }
    }
}

using TransformTest = CoreTest;

TEST_F(TransformTest, AChildsWorldPlacementComposesItsParents) {
    struct Case {
        const char* name;
        vec3 parentPosition, parentEuler, parentScale;
        vec3 childLocal, childLocalEuler;
        vec3 world, worldForward;
    };
    // Scale applies first, then rotation, then position. In the "turned and scaled parent" row,
    // (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and moves by (1, 2, 3) to (1, 2, 1).
    const std::vector<Case> cases = {
        {"moved parent", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {2, 2, 3}, {0, 0, 1}},
        {"turned parent", {1, 2, 3}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {1, 2, 2}, {1, 0, 0}},
        {"turned and scaled parent", {1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {0, 0, 0}, {1, 2, 1}, {1, 0, 0}},
        {"unevenly scaled parent", {0, 0, 0}, {0, 0, 0}, {1, 3, 1}, {1, 1, 1}, {0, 0, 0}, {1, 3, 1}, {0, 0, 1}},
        {"turned child of a turned parent", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 2}, {0, 90, 0}, {2, 0, 0}, {0, 0, -1}},
        {"pitched parent", {0, 10, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}, {0, 9, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Transform& parent = Object::Create("parent")->transform();
        parent.localPosition = c.parentPosition;
        parent.SetLocalEulerAngles(c.parentEuler);
        parent.localScale = c.parentScale;
        engine::Transform& child = Object::Create("child", &parent)->transform();
        child.localPosition = c.childLocal;
        child.SetLocalEulerAngles(c.childLocalEuler);

        EXPECT_TRUE(Near(child.position(), c.world));
        EXPECT_TRUE(Near(parent.TransformPoint(c.childLocal), c.world));
        // The same pair of points is used in both directions, so the inverse must undo scale,
        // rotation and position together.
        EXPECT_TRUE(Near(parent.InverseTransformPoint(c.world), c.childLocal));
        EXPECT_TRUE(Near(child.forward(), c.worldForward));
        // The parent's rotation goes on the left: the child's own turn is applied first, then the
        // parent's.
        EXPECT_TRUE(SameRotation(child.rotation(), parent.rotation() * child.localRotation));

        // Placing the child in world space writes the local position that puts it there.
        child.SetPosition(c.world + vec3(0, 1, 0));
        // With the pitched parent the child goes from (0, 9, 0) to (0, 10, 0), which is the
        // parent's own position, so its local position becomes zero.
        EXPECT_TRUE(Near(child.position(), c.world + vec3(0, 1, 0)));
        // These are world angles, so the local rotation has to cancel the parent's. Under a parent
        // turned by 90 it becomes a turn of -45.
        child.SetEulerAngles({0, 45, 0});
        EXPECT_TRUE(Near(child.eulerAngles(), {0, 45, 0}, 2e-3f));
    }
}

// Runs the same setup with both values of the flag, then detaches the child with its world
// placement kept.
TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world placement stays" : "local placement stays");
        Restart();
        engine::Transform& parent = Object::Create("parent")->transform();
        parent.localPosition = {1, 0, 0};
        parent.SetLocalEulerAngles({0, 90, 0});
        parent.localScale = vec3(2);
        Object* childObject = Object::Create("child");
        engine::Transform& child = childObject->transform();
        child.localPosition = {5, 0, 0};
        child.SetParent(&parent, worldPositionStays);

        EXPECT_EQ(child.parent(), &parent);
        EXPECT_EQ(parent.GetChild(0), &child);
        EXPECT_EQ(world().activeScene().rootCount(), 1) << "no longer a root";
        if (worldPositionStays) {
            EXPECT_TRUE(Near(child.position(), {5, 0, 0}));
            // From the parent the child is at (4, 0, 0). Undoing the turn gives (0, 0, 4), and
            // undoing the scale of 2 gives (0, 0, 2).
            EXPECT_TRUE(Near(child.localPosition, {0, 0, 2}));
            EXPECT_TRUE(Near(child.lossyScale(), vec3(1)));
            EXPECT_TRUE(SameRotation(child.rotation(), glm::quat(1, 0, 0, 0)));
        } else {
            EXPECT_TRUE(Near(child.localPosition, {5, 0, 0}));
            // The kept local (5, 0, 0) doubles to (10, 0, 0), turns to (0, 0, -10) and moves by
            // (1, 0, 0).
            EXPECT_TRUE(Near(child.position(), {1, 0, -10}));
        }
        child.SetParent(nullptr, true);
        // Without a parent the child is a root of the scene again, next to its former parent.
        EXPECT_EQ(world().activeScene().rootCount(), 2);
        EXPECT_TRUE(Near(child.position(), worldPositionStays ? vec3(5, 0, 0) : vec3(1, 0, -10)));
    }
}

}  // namespace
}  // namespace coretest
