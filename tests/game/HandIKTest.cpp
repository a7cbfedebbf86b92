/*
 * Checks how HandIKTarget eases the animator's hand weights towards their targets and places the
 * hand goals on the grip objects. The fixture wires one body to two grips, and the tests step the
 * world at 60 frames a second and read the result back from the animator.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/characters/HandIKTarget.h"

namespace {

using engine::AvatarIKGoal;
using engine::Object;

const std::string kPerson = std::string(MIA_SOURCE_DIR) + "/data/animators/Person.json";

struct Hands {
    // Members are initialized in declaration order, so the world exists before the initializers
    // below create objects.
    engine::World world;
    Object* body = Object::Create("Body");
    engine::Animator* anim = body->AddComponent<engine::Animator>();
    HandIKTarget* ik = nullptr;
    Object* left = Object::Create("LeftGrip");
    Object* right = Object::Create("RightGrip");

    explicit Hands(float startWeight) {
        anim->SetController(kPerson);
        left->transform().SetPosition({-0.5f, 1, 0.5f});
        right->transform().SetPosition({0.5f, 1.2f, 0.5f});
        right->transform().SetEulerAngles({0, 90, 0});
        ik = body->AddComponent<HandIKTarget>();
        ik->startWeight = startWeight;
        ik->leftHandTarget = &left->transform();
        ik->rightHandTarget = &right->transform();
    }
    float W(AvatarIKGoal g) const { return anim->GetIKPositionWeight(g); }
};

TEST(HandIKTest, WeightsEaseTowardsTheirTargetsAndGoalsFollowTheGrips) {
    Hands h(1);
    // Half of the one-second ease, hence a weight near 0.5; the tolerance allows for about one
    // frame.
    h.world.StepFrames(30);
    EXPECT_NEAR(h.W(AvatarIKGoal::LeftHand), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::RightHand), h.anim->GetIKRotationWeight(AvatarIKGoal::RightHand));
    h.world.StepFrames(40);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::LeftHand), 1);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::RightHand), 1);
    EXPECT_NEAR(glm::distance(h.anim->GetIKPosition(AvatarIKGoal::RightHand), glm::vec3(0.5f, 1.2f, 0.5f)), 0.0f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(h.anim->GetIKRotation(AvatarIKGoal::RightHand), h.right->transform().rotation()), 1.0f, 1e-4f);

    // Letting go over one second.
    h.ik->SetWeight(0);
    h.world.StepFrames(30);
    EXPECT_NEAR(h.W(AvatarIKGoal::LeftHand), 0.5f, 0.02f);
    EXPECT_NEAR(h.W(AvatarIKGoal::RightHand), 0.5f, 0.02f);
    // One frame more than the remaining half second, so rounding cannot leave a small rest above
    // 0.
    h.world.StepFrames(31);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::LeftHand), 0);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::RightHand), 0);
}

TEST(HandIKTest, EachHandMovesAtItsOwnRateAndARemovedGripLetsGo) {
    Hands h(0);
    h.ik->duration = 0.5f;
    // Lets the component start at weight 0 before the targets are set by hand.
    h.world.Step();
    h.ik->rightHandWeightTarget = 1;
    h.ik->leftHandWeightTarget = 0.25f;
    // A quarter second of a half-second duration moves a weight by 0.5. The right hand gets
    // halfway to 1, while the left stops at its target of 0.25.
    h.world.StepFrames(15);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::LeftHand), 0.25f) << "never past its target";
    EXPECT_NEAR(h.W(AvatarIKGoal::RightHand), 0.5f, 0.04f);
    h.world.StepFrames(20);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::RightHand), 1);

    // The grip goes: the hand eases out, the other keeps its hold.
    h.ik->SetRightHand(nullptr);
    h.world.StepFrames(15);
    EXPECT_NEAR(h.W(AvatarIKGoal::RightHand), 0.5f, 0.04f);
    h.world.StepFrames(20);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::RightHand), 0);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::LeftHand), 0.25f);
    // The component still holds this grip when it is destroyed; it must treat it as missing and
    // ease out without a call to clear it.
    Object::Destroy(h.left);
    h.world.StepFrames(40);
    EXPECT_FLOAT_EQ(h.W(AvatarIKGoal::LeftHand), 0) << "a destroyed grip counts as none";
}

}  // namespace
