#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/CoreFixture.h"

namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Time;

// Writes every contact and trigger callback its object gets.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> lines;
    engine::Collision lastEnter;
    float enterTime = -1;
    glm::vec3 enterPosition{0.0f};

    void OnCollisionEnter(const engine::Collision& c) override {
        lines.push_back("enter " + Describe(c));
        lastEnter = c;
        enterTime = Time::fixedTime;
        enterPosition = transform().position();
    }
    void OnCollisionExit(const engine::Collision& c) override { lines.push_back("exit " + Describe(c)); }
    void OnTriggerEnter(engine::Collider& other) override { lines.push_back("trigger enter " + other.gameObject().name); }
    void OnTriggerExit(engine::Collider& other) override { lines.push_back("trigger exit " + other.gameObject().name); }

private:
    static std::string Describe(const engine::Collision& c) {
        return c.gameObject ? c.gameObject->name + " (" + c.gameObject->tag + ")" : std::string("nothing");
    }
};

REFLECT(ContactLog)

class PhysicsTest : public coretest::CoreTest {
protected:
    // A static box whose top face is at y = 0.
    Object* Floor(const std::string& name = "Floor") {
        Object* o = Object::Create(name);
        o->tag = "Ground";
        o->transform().SetPosition({0, -0.5f, 0});
        o->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
        o->AddComponent<ContactLog>();
        return o;
    }
    Rigidbody* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::SphereCollider>()->radius = radius;
        o->AddComponent<ContactLog>();
        return o->AddComponent<Rigidbody>();
    }
    static ContactLog& LogOf(const engine::Component& c) { return *c.gameObject().GetComponent<ContactLog>(); }
    static ContactLog& LogOf(Object* o) { return *o->GetComponent<ContactLog>(); }

    // Steps frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    void RunUntil(float seconds, F done) {
        float end = Time::time + seconds;
        while (Time::time < end && !done()) world().Step();
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
};

// A thrown ball lands where and when the ballistic formula says, whatever the time scale, as
// long as the step is the game's 0.02 s x scale.
TEST_F(PhysicsTest, BallisticFlightLandsWhereTheFormulaSays) {
    struct Case {
        float timeScale;
        float fixedDelta;
    };
    for (Case c : {Case{1, 0.02f}, Case{0.5f, 0.01f}, Case{3, 0.06f}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        Restart();
        Time::timeScale = c.timeScale;
        Time::fixedDeltaTime = c.fixedDelta;
        Floor();
        const float g = -engine::Physics::gravity.y;
        const glm::vec3 start{0, 2.5f, 0};
        const glm::vec3 v0{4, 3, 0};
        Rigidbody* ball = Ball("Ball", start);
        ball->SetVelocity(v0);

        RunUntil(10, [] { return Time::fixedTime >= 0.3f - 1e-4f; });
        glm::vec3 mid = ball->transform().position();
        float t = Time::fixedTime;
        EXPECT_NEAR(mid.x, v0.x * t, 1e-3f);
        EXPECT_NEAR(mid.y, start.y + v0.y * t - 0.5f * g * t * t, g * c.fixedDelta * t);
        EXPECT_NEAR(ball->velocity().y, v0.y - g * t, 1e-3f);

        // The ball's bottom reaches the floor's top when its centre is 0.5 up.
        const float landing = (v0.y + std::sqrt(v0.y * v0.y + 2 * g * (start.y - 0.5f))) / g;
        ContactLog& log = LogOf(*ball);
        RunUntil(10, [&] { return log.enterTime >= 0; });
        EXPECT_NEAR(log.enterTime, landing, c.fixedDelta + 1e-4f);
        EXPECT_NEAR(log.enterPosition.x, v0.x * landing, v0.x * c.fixedDelta + 1e-3f);
        EXPECT_EQ(log.lines, std::vector<std::string>{"enter Floor (Ground)"});
    }
}

TEST_F(PhysicsTest, ContactCallbacksNameTheOtherObjectOnBothSides) {
    Object* floor = Floor();
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ball->gameObject().tag = "Player";

    Run(2);  // falls, lands and comes to rest
    EXPECT_EQ(LogOf(*ball).lines, std::vector<std::string>{"enter Floor (Ground)"});
    EXPECT_EQ(LogOf(floor).lines, std::vector<std::string>{"enter Ball (Player)"});

    const engine::Collision& onBall = LogOf(*ball).lastEnter;
    EXPECT_EQ(onBall.gameObject.Get(), floor);
    EXPECT_EQ(onBall.collider.Get(), floor->GetComponent<engine::Collider>());
    EXPECT_FALSE(onBall.rigidbody);  // the floor is static
    ASSERT_FALSE(onBall.contacts.empty());
    EXPECT_GT(onBall.contacts[0].normal.y, 0.9f);  // from the floor up to the ball
    // Before the hit the ball fell at about sqrt(2 g h), so the floor comes at it from below.
    EXPECT_NEAR(onBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
    const engine::Collision& onFloor = LogOf(floor).lastEnter;
    EXPECT_EQ(onFloor.gameObject.Get(), &ball->gameObject());
    EXPECT_EQ(onFloor.rigidbody.Get(), ball);
    ASSERT_FALSE(onFloor.contacts.empty());
    EXPECT_LT(onFloor.contacts[0].normal.y, -0.9f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);  // resting on the top face

    // Lifted off by code: the contact ends once, on both sides.
    ball->transform().SetPosition({0, 5, 0});
    Run(0.1f);
    EXPECT_EQ(LogOf(*ball).lines, (std::vector<std::string>{"enter Floor (Ground)", "exit Floor (Ground)"}));
    EXPECT_EQ(LogOf(floor).lines, (std::vector<std::string>{"enter Ball (Player)", "exit Ball (Player)"}));
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceAndNeverPushes) {
    Object* gate = Object::Create("Gate");
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->size = {1, 4, 4};
    box->isTrigger = true;
    gate->AddComponent<ContactLog>();
    Rigidbody* runner = Ball("Runner", {-3, 0, 0});
    runner->useGravity = false;
    runner->SetVelocity({5, 0, 0});

    Run(1.2f);  // from x = -3 to x = 3: through the gate
    EXPECT_EQ(LogOf(*runner).lines, (std::vector<std::string>{"trigger enter Gate", "trigger exit Gate"}));
    EXPECT_EQ(LogOf(gate).lines, (std::vector<std::string>{"trigger enter Runner", "trigger exit Runner"}));
    EXPECT_NEAR(runner->velocity().x, 5, 1e-4f);
    EXPECT_NEAR(runner->transform().position().x, -3 + 5 * Time::fixedTime, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyMovesOnlyWhenMoved) {
    Floor();
    Object* platform = Object::Create("Lift");
    platform->transform().SetPosition({0, 3, 0});
    platform->AddComponent<engine::BoxCollider>()->size = {2, 0.2f, 2};
    auto* lift = platform->AddComponent<Rigidbody>();
    lift->isKinematic = true;
    Rigidbody* rock = Ball("Rock", {0.2f, 6, 0});

    Run(1.5f);  // gravity and a rock landing on it leave it where it is
    EXPECT_EQ(lift->transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(LogOf(*rock).lines, std::vector<std::string>{"enter Lift (Untagged)"});
    EXPECT_NEAR(rock->transform().position().y, 3.6f, 0.05f);  // it sits on the lift
    lift->AddForce({0, 100, 0}, engine::ForceMode::VelocityChange);
    Run(0.2f);
    EXPECT_EQ(lift->transform().position(), glm::vec3(0, 3, 0));

    // MovePosition takes effect at the next fixed step, not before.
    lift->MovePosition({1, 2, 3});
    EXPECT_EQ(lift->transform().position(), glm::vec3(0, 3, 0));
    RunUntil(1, [&] { return lift->transform().position() != glm::vec3(0, 3, 0); });
    EXPECT_EQ(lift->transform().position(), glm::vec3(1, 2, 3));
    lift->MoveRotation(engine::EulerToQuat({0, 90, 0}));
    Run(0.05f);
    EXPECT_NEAR(lift->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(lift->transform().position(), glm::vec3(1, 2, 3));

    // A Transform moved by other code takes the body with it.
    lift->transform().SetPosition({-4, 1, 0});
    Run(0.1f);
    EXPECT_EQ(lift->position(), glm::vec3(-4, 1, 0));
}

TEST_F(PhysicsTest, ForceModesOnAHeavyBody) {
    struct Case {
        engine::ForceMode mode;
        float expected;  // velocity after one 0.02 s step, from 4 units along z on mass 2
    };
    for (Case c : {Case{engine::ForceMode::Force, 4.0f / 2 * 0.02f}, Case{engine::ForceMode::Acceleration, 4.0f * 0.02f},
                   Case{engine::ForceMode::Impulse, 4.0f / 2}, Case{engine::ForceMode::VelocityChange, 4.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart();
        Rigidbody* body = Ball("Crate", {0, 0, 0});
        body->mass = 2;
        body->useGravity = false;
        RunUntil(1, [] { return Time::fixedTime > 0; });
        body->AddForce({0, 0, 4}, c.mode);
        EXPECT_EQ(body->velocity(), glm::vec3(0.0f));  // applied by the step
        float stepsBefore = Time::fixedTime;
        RunUntil(1, [&] { return Time::fixedTime > stepsBefore; });
        EXPECT_NEAR(body->velocity().z, c.expected, 1e-5f);
        RunUntil(1, [&] { return Time::fixedTime > stepsBefore + 0.03f; });
        EXPECT_NEAR(body->velocity().z, c.expected, 1e-5f);  // once, not every step
    }
}

TEST_F(PhysicsTest, TorqueImpulseSpinsAndFreezeRotationHolds) {
    Rigidbody* table = Ball("Table", {0, 0, 0});
    table->useGravity = false;
    Rigidbody* frozen = Ball("Frozen", {5, 0, 0});
    frozen->useGravity = false;
    frozen->freezeRotation = true;
    Run(0.05f);
    table->AddTorque({0, 0.4f, 0}, engine::ForceMode::Impulse);
    frozen->AddTorque({0, 0.4f, 0}, engine::ForceMode::Impulse);
    Run(0.1f);
    // A solid sphere of mass 1 and radius 0.5 has an inertia of 0.1.
    EXPECT_NEAR(table->angularVelocity().y, 4.0f, 1e-3f);
    EXPECT_EQ(frozen->angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(frozen->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PhysicsTest, SwitchingOffOrDestroyingAColliderEndsItsContacts) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        Restart();
        Object* floor = Floor();
        Rigidbody* ball = Ball("Ball", {0, 1, 0});
        Run(1);
        ASSERT_EQ(LogOf(*ball).lines, std::vector<std::string>{"enter Floor (Ground)"});

        if (destroy) {
            Object::Destroy(floor);
            world().Step();
        } else {
            floor->GetComponent<engine::Collider>()->SetEnabled(false);
        }
        // Ended at once, one exit on each side that is still there.
        EXPECT_EQ(LogOf(*ball).lines, (std::vector<std::string>{"enter Floor (Ground)", "exit Floor (Ground)"}));
        if (!destroy) {
            EXPECT_EQ(LogOf(floor).lines, (std::vector<std::string>{"enter Ball (Untagged)", "exit Ball (Untagged)"}));
        }
        Run(1);
        EXPECT_LT(ball->transform().position().y, -1.0f);  // nothing holds it up any more
        EXPECT_EQ(LogOf(*ball).lines.size(), 2u);
    }
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeStartsFalling) {
    Floor();
    Object* roll = Object::Create("Roll");
    roll->transform().SetPosition({0, 3, 0});
    roll->AddComponent<engine::CapsuleCollider>();  // 2 high, so it stands on its end
    roll->AddComponent<ContactLog>();
    Run(0.5f);
    EXPECT_EQ(roll->transform().position(), glm::vec3(0, 3, 0));  // only a static collider so far

    auto* body = roll->AddComponent<Rigidbody>();
    body->freezeRotation = true;
    body->AddForce({1, 0, 0}, engine::ForceMode::VelocityChange);
    Run(2);
    EXPECT_EQ(LogOf(roll).lines, std::vector<std::string>{"enter Floor (Ground)"});
    EXPECT_NEAR(roll->transform().position().y, 1.0f, 0.05f);
    EXPECT_GT(roll->transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, CollidersOfAChildObjectBelongToTheBody) {
    Object* car = Object::Create("Car");
    car->transform().SetPosition({0, 4, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->freezeRotation = true;
    car->AddComponent<engine::BoxCollider>()->size = {2, 1, 1};
    Object* wheel = Object::Create("Wheel", &car->transform());
    wheel->transform().localPosition = {0, -1, 0};
    auto* tyre = wheel->AddComponent<engine::SphereCollider>();
    tyre->radius = 0.6f;
    car->AddComponent<ContactLog>();
    Object* floor = Floor();
    Run(2);
    // The car rests on its wheel: body 1.6 above the floor; the callbacks reach the body's object.
    EXPECT_NEAR(car->transform().position().y, 1.6f, 0.05f);
    EXPECT_EQ(LogOf(car).lines, std::vector<std::string>{"enter Floor (Ground)"});
    // The floor is told which of the car's colliders touched it.
    EXPECT_EQ(LogOf(floor).lines, std::vector<std::string>{"enter Wheel (Untagged)"});
    EXPECT_EQ(LogOf(floor).lastEnter.collider.Get(), tyre);
    EXPECT_EQ(LogOf(floor).lastEnter.rigidbody.Get(), body);
}

TEST_F(PhysicsTest, GravityIsSettableAndResetsWithANewWorld) {
    EXPECT_EQ(engine::Physics::gravity, glm::vec3(0, -9.81f, 0));
    engine::Physics::gravity = {0, 0, 0};
    Rigidbody* body = Ball("Float", {0, 1, 0});
    Run(0.5f);
    EXPECT_EQ(body->transform().position(), glm::vec3(0, 1, 0));
    Restart();
    EXPECT_EQ(engine::Physics::gravity, glm::vec3(0, -9.81f, 0));
}

// Bodies and colliders come from scene files like any component.
TEST_F(PhysicsTest, ScenesDescribeBodiesAndColliders) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("mia-physics-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes" / "prefabs");
    std::ofstream(root / "scenes" / "Yard.json") << R"({"objects": [
      {"id": "ground", "name": "Ground", "tag": "Ground", "transform": {"position": [0, -1, 0]},
       "components": [{"type": "BoxCollider", "size": [20, 2, 20]}]},
      {"id": "pole", "name": "Pole", "transform": {"position": [2, 1, 0]},
       "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 2, "direction": 1, "isTrigger": true}]},
      {"id": "ball", "name": "Ball", "transform": {"position": [0, 0.5, 0]},
       "components": [{"type": "SphereCollider", "radius": 0.25, "center": [0, -0.25, 0]},
                      {"type": "Rigidbody", "mass": 2, "freezeRotation": true, "isKinematic": false}, {"type": "ContactLog"}]}
    ]})";
    engine::SceneManager::SetContentRoot(root);
    std::string error;
    bool loaded = engine::SceneManager::LoadNow("Yard", false, &error);
    engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
    fs::remove_all(root);
    ASSERT_TRUE(loaded) << error;

    Object* ball = Object::Find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2);
    EXPECT_TRUE(body->freezeRotation);
    body->SetVelocity({4, 0, 0});
    Run(1.5f);
    // Slid through the pole's trigger on the ground.
    EXPECT_EQ(LogOf(ball).lines, (std::vector<std::string>{"enter Ground (Ground)", "trigger enter Pole", "trigger exit Pole"}));
}

}  // namespace
