#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkinnedMesh.h"

namespace coretest {
namespace {

using engine::ClipAnimation;
using engine::Object;

class AnimClipTest : public CoreTest {
protected:
    // A car with a 2 s crash and a looping 1 s idle; nothing plays on its own.
    ClipAnimation* Car() {
        Object* o = Object::Create("car");
        o->SetActive(false);
        auto* c = o->AddComponent<ClipAnimation>();
        c->clips = {{"CarCrash", 2, false}, {"Idle", 1, true}};
        c->playAutomatically = false;
        o->SetActive(true);
        return c;
    }
};

TEST_F(AnimClipTest, PlaysANamedClipFromTheTimeItWasGiven) {
    ClipAnimation* car = Car();
    EXPECT_FALSE(car->isPlaying());
    car->SetNormalizedTime("CarCrash", 0.7f);
    EXPECT_TRUE(car->Play("CarCrash"));
    EXPECT_TRUE(car->IsPlaying("CarCrash"));
    world().StepFrames(35);  // 0.3 of 2 s is 36 frames
    EXPECT_TRUE(car->IsPlaying("CarCrash"));
    EXPECT_NEAR(car->GetNormalizedTime("CarCrash"), 0.7f + 35 / 120.0f, 1e-4);
    world().StepFrames(1);
    EXPECT_FALSE(car->isPlaying()) << "a one-shot stops at its end";
    EXPECT_EQ(car->GetNormalizedTime("CarCrash"), 0) << "and rewinds";

    // Playing another clip stops the first; a loop goes on.
    car->Play("CarCrash");
    car->Play("Idle");
    EXPECT_FALSE(car->IsPlaying("CarCrash"));
    world().StepFrames(90);
    EXPECT_TRUE(car->IsPlaying("Idle"));
    EXPECT_NEAR(car->GetNormalizedTime("Idle"), 1.5f, 1e-4);

    // A disabled player holds still.
    car->SetEnabled(false);
    world().StepFrames(30);
    EXPECT_NEAR(car->GetNormalizedTime("Idle"), 1.5f, 1e-4);

    // An unknown clip is refused with one line.
    EXPECT_FALSE(car->Play("Nope"));
    EXPECT_FALSE(car->IsPlaying("Nope"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"Nope"}), 1) << log.All();
}

TEST_F(AnimClipTest, PlaysItsDefaultClipWhenEnabled) {
    Object* o = Object::Create("poster");
    o->SetActive(false);
    auto* c = o->AddComponent<ClipAnimation>();
    c->clips = {{"Unroll", 1, false}};
    c->clip = "Unroll";
    EXPECT_FALSE(c->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(c->IsPlaying("Unroll"));
}

TEST_F(AnimClipTest, BlendShapeWeightsByIndexAndName) {
    auto* face = Object::Create("head")->AddComponent<engine::SkinnedMesh>();
    face->blendShapes = {"Sad", "Happy", "Blink"};
    EXPECT_EQ(face->blendShapeCount(), 3);
    face->SetBlendShapeWeight(1, 100);
    face->SetBlendShapeWeight("Blink", 40);
    face->SetBlendShapeWeight(0, 150);  // kept within 0..100
    EXPECT_EQ(face->GetBlendShapeWeight("Happy"), 100);
    EXPECT_EQ(face->GetBlendShapeWeight(2), 40);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 100);
    EXPECT_EQ(face->GetBlendShapeIndex("Blink"), 2);

    // A face with fewer shapes than the caller expects is left alone.
    face->SetBlendShapeWeight(7, 100);
    face->SetBlendShapeWeight(7, 100);
    face->SetBlendShapeWeight("Angry", 100);
    EXPECT_EQ(face->GetBlendShapeWeight(7), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"blend shape 7"}), 1) << log.All();
}

}  // namespace
}  // namespace coretest
