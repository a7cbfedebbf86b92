#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/SimpleTween.h"

namespace {

// Before any drag the body keeps the pose it was placed in instead of snapping to no rotation.
TEST(SimpleTweenDragRotation, StartsFromTheCurrentRotation) {
    engine::World world;
    engine::Object* o = engine::Object::Create("Dial");
    o->transform().SetEulerAngles({0, 30, 0});
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    ObjectRotate* rotate = o->AddComponent<ObjectRotate>();
    world.StepFrames(10);
    EXPECT_NEAR(rotate->targetAngles.y, 30.0f, 1e-3f);
    EXPECT_NEAR(o->transform().eulerAngles().y, 30.0f, 0.01f);
}

TEST(SimpleTweenDragRotation, StepIsCappedAndLimitsOf180NeverClamp) {
    engine::World world;
    ObjectRotate* rotate = engine::Object::Create("Dial")->AddComponent<ObjectRotate>();
    struct Case { glm::vec3 from, drag; glm::vec3 expected; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0.0001f, 0}, {1000 * 0.0001f / 60, 0, 0}},   // small drag: the plain step
        {{0, 0, 0}, {100, 0, 0}, {0, -2.5f, 0}},                      // long fast drag: at most maxSpeed
        {{0, 179, 0}, {-100, 0, 0}, {0, 181.5f - 360, 0}},            // past 180 wraps, not clamped
    };
    for (const Case& c : cases) {
        glm::vec3 got = rotate->StepAngles(c.from, c.drag, 1.0f / 60);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-3f) << i;
    }
}

}  // namespace
