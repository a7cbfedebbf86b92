/*
 * Checks a thrown body that is steered onto a target within a given time, by stepping a real
 * physics world and reading velocity, remaining time and completion count. Steering happens in
 * fixed steps, while the tests advance in frames of 1/60 s, so bounds leave room for a step either
 * way. Completion is raised once, either shortly before arrival or when the object dies first.
 * Settings on the follower are made before the flight begins, except where a test changes them
 * mid-flight on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PhysicsBasedObjectFollow.h"

namespace {

using engine::Object;
using QZGameBase::PhysicsBasedObjectFollow;
constexpr float kNoLimit = std::numeric_limits<float>::max();

// A free body at the origin, a target on the level, and a counter of completions.
struct Flight {
    // Members are initialised in this order, so the world exists before the objects below are
    // created and outlives the reference to the ball.
    engine::World world;
    Object* thrown = Object::Create("Ball");
    Object* hands = Object::Create("Hands");
    engine::Rigidbody* body = thrown->AddComponent<engine::Rigidbody>();
    PhysicsBasedObjectFollow* follow = thrown->AddComponent<PhysicsBasedObjectFollow>();
    // Turns false once the ball is destroyed, which the raw pointer above cannot show.
    engine::Ref<Object> thrownRef{thrown};
    int completions = 0;
    float completedAt = -1;

    explicit Flight(glm::vec3 target = {4, 0, 0}) {
        hands->transform().SetPosition(target);
        // Counts each completion but keeps the time of the first alone. The listener holds this,
        // so a Flight must stay where it was constructed.
        follow->onComplete.AddListener(nullptr, [this] {
            ++completions;
            if (completedAt < 0) completedAt = engine::Time::time;
        });
    }
    void Begin(float time, bool fixed = false) { follow->SetTargetAndBegin({&hands->transform()}, time, kNoLimit, fixed); }
    // Frames until the first fixed step of the flight has run.
    void FirstStep() {
        // A frame is shorter than a fixed step of 0.02 s, so a single frame may run no physics at
        // all; waiting for fixedTime to move guarantees a step. Mid-flight it waits for the next
        // one.
        float start = engine::Time::fixedTime;
        while (engine::Time::fixedTime == start) world.Step();
    }
    bool Alive() const { return static_cast<bool>(thrownRef); }
};

// Covering 4 units in 1 s takes 4 units/s sideways. Going up and back down in that time takes half
// of gravity times the time, 4.905, scaled by heightModifier. Gravity has already taken 0.196 when
// the velocity is read, so a modifier of 1 leaves about 4.71 and a modifier of 0 about -0.2.
TEST(FollowFlightTest, LaunchVelocityAimsTheArcAtTheTarget) {
    struct Case {
        float heightModifier;
        float wantUp;  // before gravity's first step
    } cases[] = {{1, 0.5f * 9.81f}, {0, 0}, {2, 9.81f}};
    for (const Case& c : cases) {
        Flight f;
        f.follow->heightModifier = c.heightModifier;
        f.Begin(1);
        f.FirstStep();
        glm::vec3 v = f.body->velocity();
        float gravityStep = 9.81f * engine::Time::fixedDeltaTime;
        EXPECT_NEAR(v.x, 4.0f, 0.05f) << c.heightModifier;
        EXPECT_NEAR(v.y, c.wantUp - gravityStep, 0.06f) << c.heightModifier;
        EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    }
}

TEST(FollowFlightTest, CompletesAtTheDeadZoneThenFliesFreelyOntoTheTarget) {
    Flight f;
    float start = engine::Time::time;
    f.Begin(1);
    while (engine::Time::time - start < 1.0f - 1e-4f) f.world.Step();
    // Exactly one, although the loop ran on for several frames after steering ended.
    EXPECT_EQ(f.completions, 1);
    // Steering stops with 0.1 s left (give or take a fixed step), not at the very end.
    EXPECT_GT(f.completedAt - start, 0.86f);
    EXPECT_LT(f.completedAt - start, 0.97f);
    EXPECT_TRUE(f.follow->isCompleted);
    glm::vec3 p = f.body->position();
    EXPECT_NEAR(p.x, 4.0f, 0.15f);
    EXPECT_NEAR(p.y, 0.0f, 0.15f);
}

TEST(FollowFlightTest, TimeAlreadyInsideTheDeadZoneCompletesWithoutSteering) {
    Flight f;
    f.Begin(0.05f);
    f.FirstStep();
    EXPECT_EQ(f.completions, 1);
    // Aiming at a target 4 units away with 0.05 s left would have given about 80 units/s.
    EXPECT_NEAR(f.body->velocity().x, 0.0f, 1e-5f);  // never aimed: it just falls
}

TEST(FollowFlightTest, MovingTargetBendsTheArc) {
    Flight f;
    f.Begin(1);
    for (int i = 0; i < 15; ++i) f.world.Step();
    f.hands->transform().SetPosition({4, 0, 3});
    f.FirstStep();
    // Sideways speed would stay 0 if the aim were taken only at launch.
    EXPECT_GT(f.body->velocity().z, 3.0f);  // ~3 units in the ~0.7 s left
}

TEST(FollowFlightTest, LifetimeDestroysTheObject) {
    struct Case {
        float flight;
        float lifeTime;
        bool autoLifeTime;
        // Death comes at lifeTime, 5 s, unless autoLifeTime replaces it with the flight time, 2 s.
        // A flight of 6 s outlasts a lifeTime of 5 and pushes death back to 6.
        float wantDeath;
    } cases[] = {{2, 5, false, 5}, {2, 5, true, 2}, {6, 5, false, 6}};
    for (const Case& c : cases) {
        Flight f;
        f.follow->lifeTime = c.lifeTime;
        f.follow->autoLifeTime = c.autoLifeTime;
        float start = engine::Time::time;
        f.Begin(c.flight);
        while (engine::Time::time - start < c.wantDeath - 0.05f) f.world.Step();
        EXPECT_TRUE(f.Alive()) << c.flight << " " << c.lifeTime << " " << c.autoLifeTime;
        // The loop stopped about 3 frames before the expected death, so these 6 carry the world
        // just past it.
        f.world.StepFrames(6);
        EXPECT_FALSE(f.Alive()) << c.flight << " " << c.lifeTime << " " << c.autoLifeTime;
        EXPECT_EQ(f.completions, 1);  // completed in flight, or by dying; never twice
    }
}

TEST(FollowFlightTest, FixedTimeKeepsHomingUntilTheLifetimeEnds) {
    Flight f;
    f.follow->lifeTime = 3;
    f.Begin(0.5f, /*fixed=*/true);
    f.world.StepFrames(150);  // 2.5 s
    EXPECT_EQ(f.completions, 0);
    // Still the full 0.5 after 2.5 s: with fixed time the countdown does not run, so the dead zone
    // is never reached and nothing completes.
    EXPECT_FLOAT_EQ(f.follow->timeRemaining, 0.5f);
    f.follow->TemporaryAddTimeRemaining(1);
    f.FirstStep();
    EXPECT_NEAR(f.follow->timeRemaining, 1.5f - engine::Time::fixedDeltaTime, 1e-4f);  // runs down to the default
    // Together with the 150 frames above this passes 3 s, the lifetime.
    f.world.StepFrames(40);
    EXPECT_FALSE(f.Alive());
    EXPECT_EQ(f.completions, 1);  // raised by Die
}

TEST(FollowFlightTest, ContactPausesSteeringAndResumesWithTheTimeLeft) {
    Flight f;
    f.follow->stopOnCollisionForATime = 1;
    f.Begin(2);
    f.world.StepFrames(30);
    // Called directly with an empty collision, so no second collider is needed and the moment of
    // contact is exact.
    f.follow->OnCollisionEnter(engine::Collision{});
    float left = f.follow->timeRemaining;
    EXPECT_FALSE(f.follow->isSimulated);
    f.world.StepFrames(54);  // 0.9 s
    EXPECT_FALSE(f.follow->isSimulated);
    EXPECT_FLOAT_EQ(f.follow->timeRemaining, left);
    // 63 frames since contact are 1.05 s, just over the 1 s pause.
    f.world.StepFrames(9);
    EXPECT_TRUE(f.follow->isSimulated);

    // A pause of 0 stops the steering for good.
    f.follow->stopOnCollisionForATime = 0;
    f.follow->OnCollisionEnter(engine::Collision{});
    // 1.5 s, longer than the earlier pause, so a leftover 1 s timer would show up here.
    f.world.StepFrames(90);
    EXPECT_FALSE(f.follow->isSimulated);
}

TEST(FollowFlightTest, WithoutABodyOrTargetNothingIsSteered) {
    engine::World world;
    // Built by hand because Flight would give the object a body.
    Object* o = Object::Create("NoBody");
    auto* follow = o->AddComponent<PhysicsBasedObjectFollow>();
    int steps = 0;
    follow->onPhysicsStep.AddListener(nullptr, [&] { ++steps; });
    follow->SetTargetAndBegin({}, 1, kNoLimit);
    world.StepFrames(10);
    EXPECT_EQ(steps, 0);
}

}  // namespace
