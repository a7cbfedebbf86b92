#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/CoreFixture.h"

namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Time;

// The simulated shapes are worked out again only when something they are made from changes;
// these change one thing each, while a ball rests on a floor, by a plain field or through the
// hierarchy (never through an enable or a new component), and the simulation must follow.
class PhysicsFollowTest : public coretest::CoreTest {
protected:
    struct Stage {
        Object* floorRoot = nullptr;  // the floor's parent
        Object* floor = nullptr;      // a static box, top face at y = 0, 20 wide
        Object* ball = nullptr;       // a body at x = 2, its sphere on a child object
        Object* shell = nullptr;      // the child holding the ball's sphere
        Rigidbody* body = nullptr;
    };

    Stage Build() {
        Stage s;
        s.floorRoot = Object::Create("FloorRoot");
        s.floor = Object::Create("Floor", &s.floorRoot->transform());
        s.floor->transform().localPosition = {0, -0.5f, 0};
        s.floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
        s.ball = Object::Create("Ball");
        s.ball->transform().SetPosition({2, 1, 0});
        s.body = s.ball->AddComponent<Rigidbody>();
        s.body->freezeRotation = true;
        s.shell = Object::Create("Shell", &s.ball->transform());
        s.shell->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return s;
    }

    void Run(float seconds) {
        float end = Time::time + seconds;
        while (Time::time < end) world().Step();
    }
    static float Height(const Stage& s) { return s.ball->transform().position().y; }
};

TEST_F(PhysicsFollowTest, RestingBallFollowsEachChangeOfWhatItsShapesAreMadeOf) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> change;
        float low, high;  // where the ball's centre ends up
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](Stage&) {}, 0.45f, 0.55f},
        {"the sphere grows", [](Stage& s) { s.shell->GetComponent<engine::SphereCollider>()->radius = 1.0f; }, 0.95f, 1.05f},
        {"the sphere's centre moves up",
         [](Stage& s) { s.shell->GetComponent<engine::SphereCollider>()->center = {0, 0.5f, 0}; }, -0.05f, 0.05f},
        {"the sphere's object moves up in the body", [](Stage& s) { s.shell->transform().localPosition = {0, 1, 0}; }, -0.55f,
         -0.45f},
        {"the floor shrinks away from under it", [](Stage& s) { s.floor->GetComponent<engine::BoxCollider>()->size = {1, 1, 1}; },
         -100.0f, -1.0f},
        {"the floor's parent narrows it", [](Stage& s) { s.floorRoot->transform().localScale = {0.05f, 1, 1}; }, -100.0f, -1.0f},
        {"the floor becomes a trigger", [](Stage& s) { s.floor->GetComponent<engine::Collider>()->isTrigger = true; }, -100.0f,
         -1.0f},
        {"the ball's sphere goes to the floor's side",
         [](Stage& s) { s.shell->transform().SetParent(&s.floorRoot->transform()); }, -100.0f, -1.0f},
        {"the body becomes kinematic and is lifted",
         [](Stage& s) {
             s.body->isKinematic = true;
             s.ball->transform().SetPosition({2, 3, 0});
         },
         2.95f, 3.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Stage s = Build();
        Run(1.5f);
        ASSERT_NEAR(Height(s), 0.5f, 0.05f);
        c.change(s);
        Run(2);
        EXPECT_GE(Height(s), c.low);
        EXPECT_LE(Height(s), c.high);
    }
}

// A body's mass is read again when it changes, without the body being switched off and on.
TEST_F(PhysicsFollowTest, ChangedMassTakesEffectAtTheNextStep) {
    Object* o = Object::Create("Puck");
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    o->AddComponent<engine::SphereCollider>();
    Run(0.1f);
    body->mass = 4;
    body->AddForce({4, 0, 0}, engine::ForceMode::Force);
    const float start = Time::fixedTime;
    while (Time::fixedTime == start) world().Step();
    // A force of 4 over one step on 4 kg.
    EXPECT_NEAR(body->velocity().x, Time::fixedDeltaTime, 1e-5f);
}

// Destroying a body's component while its collider stays makes the collider static at once
// (from the step after the destroy takes effect), and the ball stays where it was.
TEST_F(PhysicsFollowTest, ColliderOfADestroyedBodyStaysBehindAsStatic) {
    Stage s = Build();
    s.ball->transform().SetPosition({2, 5, 0});
    Run(0.3f);
    const float falling = Height(s);
    ASSERT_LT(falling, 5.0f);
    Object::Destroy(s.body);
    world().Step();
    const float left = Height(s);
    Run(1);
    EXPECT_EQ(Height(s), left);
    EXPECT_GT(left, 1.0f);
}

}  // namespace

// A ball left resting falls asleep: it stops dead, to the bit. Whatever may move it, or take
// away what it rests on, wakes it.
TEST_F(PhysicsFollowTest, ASleepingBallWakesAtEachDisturbance) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> disturb;
        float low, high;  // where the ball's centre is a second later
    };
    const std::vector<Case> cases = {
        {"nothing", [](Stage&) {}, 0.45f, 0.55f},
        {"an upward impulse", [](Stage& s) { s.body->AddForce({0, 6, 0}, engine::ForceMode::Impulse); }, 0.6f, 100.0f},
        {"a velocity set upwards", [](Stage& s) { s.body->SetVelocity({0, 6, 0}); }, 0.6f, 100.0f},
        {"the floor switched off", [](Stage& s) { s.floor->GetComponent<engine::BoxCollider>()->SetEnabled(false); }, -100.0f, -0.5f},
        {"the floor moved down by code", [](Stage& s) { s.floorRoot->transform().SetPosition({0, -3, 0}); }, -100.0f, -0.5f},
        {"the ball lifted by code", [](Stage& s) { s.ball->transform().SetPosition({2, 3, 0}); }, 0.45f, 0.55f},
        {"a move asked for", [](Stage& s) { s.body->MovePosition({2, 3, 0}); }, 0.45f, 0.55f},
        {"gravity turned upwards", [](Stage&) { engine::Physics::gravity = {0, 9.81f, 0}; }, 1.5f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Physics::gravity = engine::Physics::defaultGravity;
        Stage s = Build();
        Run(4);
        const glm::vec3 rest = s.ball->transform().position();
        ASSERT_NEAR(rest.y, 0.5f, 0.05f);
        Run(0.5f);
        ASSERT_EQ(s.ball->transform().position(), rest) << "asleep, it does not creep";
        ASSERT_EQ(s.body->velocity(), glm::vec3(0.0f));
        c.disturb(s);
        Run(0.5f);
        if (c.low > 0.6f || c.high < 0) {
            EXPECT_GE(Height(s), c.low);
            EXPECT_LE(Height(s), c.high);
        } else {
            // Placed or lifted, it falls back to rest on the floor; left alone, it stays put.
            Run(1.5f);
            EXPECT_NEAR(Height(s), 0.5f, 0.05f);
        }
    }
    engine::Physics::gravity = engine::Physics::defaultGravity;
}
