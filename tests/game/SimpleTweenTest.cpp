#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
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

namespace {

// An object moving 0 -> 1 on x over 2 s, out and back, with one point callback.
struct PointRig {
    engine::World world;
    SimpleTween* tween = nullptr;
    engine::Object* mover = nullptr;
    std::vector<double> fired;  // game times of the callback

    PointRig(float at, bool destroyAfterRun, bool singleFire) {
        mover = engine::Object::Create("Mover");
        mover->SetActive(false);
        engine::Object* end = engine::Object::Create("End");
        end->transform().SetPosition({1, 0, 0});
        tween = mover->AddComponent<SimpleTween>();
        tween->end = engine::Ref<engine::Transform>(&end->transform());
        tween->trackRotation = tween->trackScale = false;
        tween->duration = 2.0f;
        tween->ease = engine::Ease::Linear;
        tween->loopType = engine::LoopType::Yoyo;
        tween->loopCount = 2;
        tween->destroyAfterRun = destroyAfterRun;
        SimpleTween::TweenEvent e;
        e.tweenPosition = at;
        e.singleFire = singleFire;
        e.tweenEvent.AddListener(mover, [this](engine::Transform*) { fired.push_back(engine::Time::timeExact); });
        tween->tweenEvents.push_back(std::move(e));
        mover->SetActive(true);
    }
    int FiredBetween(double from, double to) const {
        int n = 0;
        for (double t : fired) n += t > from && t <= to;
        return n;
    }
};

}  // namespace

// On the way out a point is passed once the loop's time exceeds it; on the way back it is read
// from the other end (1 - its position) and counts while the loop's time is below that. With
// destroyAfterRun the animation runs on without its component, and so do its points.
TEST(SimpleTweenPoints, PointsFireOutAndBackEvenAfterTheComponentIsGone) {
    for (bool destroyAfterRun : {false, true}) {
        SCOPED_TRACE(destroyAfterRun);
        PointRig rig(0.25f, destroyAfterRun, false);
        rig.world.StepFrames(250);
        EXPECT_EQ(rig.mover->GetComponent<SimpleTween>() == nullptr, destroyAfterRun);
        EXPECT_NEAR(rig.mover->transform().position().x, 0.0f, 1e-4f) << "back at the start";
        EXPECT_NEAR(rig.FiredBetween(0.0, 2.0), 105, 2);  // (0.25 s, 2 s] of the way out
        EXPECT_NEAR(rig.FiredBetween(2.0, 4.0), 45, 2);   // the first 0.75 s of the way back
    }
}

TEST(SimpleTweenPoints, ASingleFirePointFiresOnceUntilTheMoveIsBackBeforeIt) {
    PointRig rig(0.25f, true, true);
    rig.world.StepFrames(250);
    ASSERT_EQ(rig.fired.size(), 1u);
    EXPECT_NEAR(rig.fired[0], 0.25, 1.5 / 60);
}
