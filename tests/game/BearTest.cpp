/*
 * Drives a Bear through its scripted moves in a small world and checks where it stands, which
 * animation state it is in and whether its idle sound plays, at frame counts on either side of the
 * moments that matter. Each test builds its own Woods, sets target points and durations, starts a
 * move and steps the world. Sixty frames make a second, so 58 frames fall just short of one second
 * and 62 just past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/characters/Bear.h"
#include "game/characters/HeadLookAt.h"

namespace {

using engine::Object;
using QZGameBase::Bear;

const std::string kController = std::string(MIA_SOURCE_DIR) + "/data/animators/Bear.json";

// The bear at the origin with its animator and idle sound, the heroine 10 units ahead.
struct Woods {
    // Stays the first member: members are built in declaration order, and the objects created
    // below need a world to go into.
    engine::World world;
    Object* bearObject = Object::Create("Bear");
    Object* girl = Object::Create("Girl");
    engine::Animator* animator = nullptr;
    engine::AudioSource* idle = nullptr;
    Bear* bear = nullptr;

    Woods() {
        animator = bearObject->AddComponent<engine::Animator>();
        EXPECT_TRUE(animator->SetController(kController));
        animator->applyRootMotion = false;
        idle = bearObject->AddComponent<engine::AudioSource>();
        idle->playOnAwake = false;
        idle->loop = true;
        idle->clip = "BearIdle";
        bear = bearObject->AddComponent<Bear>();
        girl->transform().SetPosition({0, 0, 10});
        world.Step();
    }
    Object* Point(const std::string& name, glm::vec3 at) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        return o;
    }
    // Looks at the next state as well as the current one, because during a blend the state being
    // entered is still only the next one.
    bool Playing(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state) || animator->GetNextAnimatorStateInfo(0).IsName(state);
    }
};

TEST(BearTest, ChaseAttacksHalfWayAndStopsTwoUnitsShort) {
    Woods w;
    w.bear->ChaseGirl(&w.girl->transform(), 1.0f);
    w.girl->transform().SetPosition({0, 0, 20});  // where she goes next does not move the goal
    // 27 frames are 0.45 s of the one-second chase and 33 are 0.55 s, so the two checks close in
    // on the half-way moment. The goal was fixed at the call: 10 less 2 gives z = 8, although she
    // now stands at 20.
    w.world.StepFrames(27);
    EXPECT_FALSE(w.Playing("Attack"));
    w.world.StepFrames(6);
    EXPECT_TRUE(w.Playing("Attack"));
    float z = w.bearObject->transform().position().z;
    EXPECT_GT(z, 0.5f);
    EXPECT_LT(z, 7.5f);  // still on the way
    w.world.StepFrames(40);
    EXPECT_NEAR(w.bearObject->transform().position().z, 8.0f, 1e-3f);
    EXPECT_TRUE(w.idle->isPlaying());
}

TEST(BearTest, SniffWalkStopsTheIdleSoundAfterASecondAndLeavesLater) {
    Woods w;
    w.bear->sniffTarget = &w.Point("Sniff", {0, 0, 3})->transform();
    w.bear->sniffDuration = 2;
    w.bear->leaveGirlTarget = &w.Point("Away", {-10, 0, 0})->transform();
    w.bear->leaveGirlDuration = 1;
    w.bear->SniffWalk(&w.girl->transform());
    EXPECT_TRUE(w.idle->isPlaying());
    w.world.StepFrames(58);
    EXPECT_TRUE(w.idle->isPlaying());
    w.world.StepFrames(4);
    EXPECT_FALSE(w.idle->isPlaying());  // whatever the walk's length

    w.world.StepFrames(62);  // the walk (2 s) is over
    EXPECT_NEAR(w.bearObject->transform().position().z, 3.0f, 1e-3f);
    EXPECT_TRUE(w.Playing("Sniff"));
    // This ends at frame 269 and the next stretch at frame 289, so the bear has to set off between
    // the two; its one-second walk is then over well before frame 369.
    w.world.StepFrames(145);  // 2.4 s of sniffing
    EXPECT_NEAR(w.bearObject->transform().position().x, 0.0f, 1e-3f);
    w.world.StepFrames(20);
    EXPECT_LT(w.bearObject->transform().position().x, -0.01f);
    w.world.StepFrames(80);
    EXPECT_NEAR(w.bearObject->transform().position().x, -10.0f, 1e-3f);
    EXPECT_TRUE(w.Playing("Sniff"));
}

TEST(BearTest, ScareReleasesTheHeroinesLook) {
    Woods w;
    auto* look = w.girl->AddComponent<HeadLookAt>();
    look->lookAtTargetChangeDuration = 1;
    look->lookAtTarget = w.animator;
    w.bear->beginMoveToPoint = &w.Point("Near", {0, 0, 6})->transform();
    w.bear->duration = 0.5f;
    // The walk takes 0.5 s, or 30 frames: frame 5 is inside it and frame 45 is past it, when the
    // scare has shortened the look's change time and cleared its target.
    w.bear->Begin(&w.girl->transform());
    w.world.StepFrames(5);
    EXPECT_TRUE(w.Playing("Walk"));
    w.world.StepFrames(40);
    EXPECT_TRUE(w.Playing("Scare"));
    EXPECT_FLOAT_EQ(look->lookAtTargetChangeDuration, 0.15f);
    EXPECT_FALSE(look->lookAtTarget);
}

// The bear's own target points are left unset here, and two of the calls get a null heroine as
// well. The position is compared exactly, so even a slight drift fails.
TEST(BearTest, MissingTargetsAreSkipped) {
    Woods w;
    w.bear->Begin(&w.girl->transform());
    w.bear->SniffWalk(nullptr);
    w.bear->ChaseGirl(nullptr, 1);
    w.bear->LeaveGirl();
    w.world.StepFrames(30);
    EXPECT_EQ(w.bearObject->transform().position(), glm::vec3(0.0f));
}

}  // namespace
