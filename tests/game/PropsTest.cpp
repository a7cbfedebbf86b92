/*
 * Checks small scene components one at a time, each in a fresh world with just the objects it
 * needs. A test creates the objects, fills in the component's public fields, steps the world a
 * known number of frames and compares a transform, material, animator or field with a number
 * worked out by hand. Fields are filled in before the first step, since the components pick up
 * their references and settings from there on. A plain Step lasts 1/60 s, and the expected
 * distances and angles rest on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "framework/Events.h"
#include "game/characters/CustomTargetSetter.h"
#include "game/characters/FerrisWheel.h"
#include "game/characters/FortuneGlobe.h"
#include "game/characters/RandomAnimationStart.h"
#include "game/characters/RaveColor.h"
#include "game/characters/WheelRotation.h"
#include "game/characters/stonemove.h"
#include "game/ui/UIProgress.h"

namespace {

using engine::Object;

TEST(PropsTest, RaveTintFadesWithDistanceOutsideTheZone) {
    struct Case {
        float z;
        float maxDistance;
        float want;  // share of color2
    } cases[] = {
        {5, 5, 1},      // between the planes
        {-2.5f, 5, 0.5f},  // 2.5 beyond point1's plane
        {-6, 5, 0},     // farther than maxDistance
        {12.5f, 5, 0.5f},  // 2.5 beyond point2's plane
        // A fade narrower than a unit is capped at maxDistance, as the rule reads: it never
        // fades below 1 - maxDistance.
        {-0.25f, 0.5f, 0.5f},
        {-0.75f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        engine::World world;
        // The zone is z in [0, 10]: both planes face +z, the way through it.
        Object* p1 = Object::Create("P1");
        Object* p2 = Object::Create("P2");
        p2->transform().SetPosition({0, 0, 10});
        Object* o = Object::Create("Dancer");
        o->transform().SetPosition({0, 0, c.z});
        auto* rave = o->AddComponent<QZGameBase::RaveColor>();
        rave->point1 = &p1->transform();
        rave->point2 = &p2->transform();
        rave->maxDistance = c.maxDistance;
        rave->material = engine::Material::Shared("Rave");
        world.Step();
        engine::Color tint = rave->material->GetColor("_TintColor");
        // Red runs from 1 with no share of color2 down to 0.6933962 with the full share, so a
        // share of 0.5 gives about 0.8467.
        float want = 1 + (0.6933962f - 1) * c.want;
        EXPECT_NEAR(tint.r, want, 1e-4f) << c.z << " " << c.maxDistance;
    }
}

TEST(PropsTest, WheelsTurnWithTheVehicleAndBackwardsWhenReversing) {
    for (float dir : {1.0f, -1.0f}) {
        engine::World world;
        Object* car = Object::Create("Car");
        Object* wheel = Object::Create("Wheel", &car->transform());
        auto* w = car->AddComponent<QZGameBase::WheelRotation>();
        w->leftWheel = &wheel->transform();
        w->wheelRadius = 0.5f;
        // This first frame lets the component take the car's starting position. Only the move
        // after it counts as travel.
        world.Step();
        car->transform().SetPosition({0, 0, dir * 0.1f});  // 6 units/s for one frame
        world.Step();
        // 0.1 / 0.5 rad = 11.459 degrees about the wheel's own x.
        glm::vec3 fwd = wheel->transform().localRotation * glm::vec3(0, 0, 1);
        // Turning +z about x by an angle gives y = -sin(angle), so the arcsine of -y returns the
        // angle with its sign, which tells forwards from backwards. This holds up to 90 degrees
        // either way.
        EXPECT_NEAR(std::asin(-fwd.y) * 57.29578f, dir * 11.459f, 0.01f) << dir;
    }
}

TEST(PropsTest, FortuneGlobeRunsBackAndForthAt24TexturesASecond) {
    engine::World world;
    Object* o = Object::Create("Globe");
    auto* globe = o->AddComponent<QZGameBase::FortuneGlobe>();
    globe->animTextures = {"t0", "t1", "t2", "t3"};
    globe->material = engine::Material::Shared("Globe");
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {  // 1/3 s: the ends show for a frame, the middle both ways
        world.Step();
        std::string t = globe->material->GetTexture("_Main");
        // One frame moves the counter by 24 / 60 = 0.4, so a texture can show for several frames
        // in a row. Only changes are recorded, which leaves the order of the textures.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"t0", "t1", "t2", "t3", "t2", "t1", "t0", "t1", "t2", "t3", "t2"}));

    // A long hitch while going backwards takes the counter below 0: the first texture shows and
    // the globe turns forwards again.
    globe->counter = 2.5f;
    globe->dirPositive = false;
    // Half a second is worth 12 textures, far more than the 2.5 left before the start.
    world.Step(0.5);
    EXPECT_LT(globe->counter, 0.0f);
    world.Step();
    EXPECT_EQ(globe->material->GetTexture("_Main"), "t0");
    EXPECT_TRUE(globe->dirPositive);
}

TEST(PropsTest, FerrisWheelStopsWhereItIs) {
    engine::World world;
    Object* o = Object::Create("Wheel");
    auto* wheel = o->AddComponent<QZGameBase::FerrisWheel>();
    wheel->speed = 30;
    world.StepFrames(60);
    glm::quat at = o->transform().localRotation;
    // After one second at 30 degrees a second the x part of up is sin(30) = 0.5 in size. The
    // looser 0.4 leaves room for a frame's difference.
    EXPECT_GT(std::abs(o->transform().up().x), 0.4f);  // about 30 degrees about z
    wheel->Stop();
    world.StepFrames(30);
    // The comparison is exact, so even a tiny turn after Stop would fail it.
    EXPECT_EQ(o->transform().localRotation, at);
}

TEST(PropsTest, StoneStopsExactlyOnItsTarget) {
    engine::World world;
    Object* target = Object::Create("Spot");
    target->transform().SetPosition({1, 0, 0});
    Object* stone = Object::Create("Stone");
    auto* rb = stone->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity or other forces, so any change in position comes
    // from the mover.
    rb->isKinematic = true;
    auto* mover = stone->AddComponent<QZGameBase::stonemove>();
    mover->target = &target->transform();
    mover->speed = 3;
    world.StepFrames(10);
    EXPECT_GT(stone->transform().position().x, 0.1f);
    EXPECT_LT(stone->transform().position().x, 0.7f);
    // 50 frames at 3 units a second would cover 2.5 units, well past the target at 1, so arriving
    // at 1.0 shows that the last move is cut short.
    world.StepFrames(40);
    EXPECT_NEAR(stone->transform().position().x, 1.0f, 1e-5f);
}

TEST(PropsTest, ProgressBarTracksTheAnnouncedBody) {
    engine::World world;
    Object* body = Object::Create("Body");
    auto* a = body->AddComponent<engine::Animator>();
    Object* bar = Object::Create("Bar");
    // The bar stays inactive until both components are on it, so they wake together. No Step
    // follows, so the listening has to begin with the activation itself.
    bar->SetActive(false);
    auto* progress = bar->AddComponent<UIProgress>();
    bar->AddComponent<QZGameBase::CustomTargetSetter>();
    bar->SetActive(true);
    QZGameBase::Events::InvokeEvent(QZGameBase::EventName::CharacterSetDC, engine::Boxed(a));
    EXPECT_EQ(progress->trackObject.Get(), &body->transform());
}

TEST(PropsTest, RandomStartSetsTheCrowdsParametersAndClapsWithinASecond) {
    engine::World world;
    Object* o = Object::Create("Fan");
    auto* a = o->AddComponent<engine::Animator>();
    // Stand is the default state and Blend starts at -5, so finding Cheer and a value from 0 to 1
    // shows that the component set them.
    a->SetController(engine::AnimatorController::Parse(R"({
      "parameters": [{"name": "Clap", "type": "trigger"}, {"name": "Happy", "type": "bool"},
                     {"name": "Blend", "type": "float", "default": -5}],
      "layers": [{"name": "Base", "default": "Stand", "states": [{"name": "Stand", "length": 1, "loop": true},
                  {"name": "Cheer", "length": 2, "loop": true}, {"name": "Clapping", "length": 1}],
                  "transitions": [{"from": "*", "to": "Clapping", "conditions": [{"trigger": "Clap"}]}]}]
    })", "crowd.json"));
    auto* start = o->AddComponent<QZGameBase::RandomAnimationStart>();
    start->beginAnims = {"Cheer"};
    start->setBools = {"Happy"};
    start->randomFloats = {"Blend"};
    world.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Cheer"));
    EXPECT_TRUE(a->GetBool("Happy"));
    EXPECT_GE(a->GetFloat("Blend"), 0.0f);
    EXPECT_LE(a->GetFloat("Blend"), 1.0f);
    start->Clap();
    // 62 frames are just over a second, enough for the longest delay. Clapping has no transition
    // leading out, so an early clap is still in that state when checked.
    world.StepFrames(62);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Clapping"));
}

}  // namespace
