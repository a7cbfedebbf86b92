/*
 * Checks the two head look-at components through the weight and the point they hand to the
 * animator. A target sets where the point goes and whether the weight rises or falls; the two move
 * independently, so a release fades without moving the point and a change of target moves the
 * point without fading. The tests advance time in frames and compare with the expected share of
 * each fade or glide.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/EventName.h"
#include "framework/Events.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HeadLookAtTransform.h"

namespace {

using engine::Object;

const std::string kPerson = std::string(MIA_SOURCE_DIR) + "/data/animators/Person.json";

// A body with a head bone at 1.6 m, running the side characters' controller (its base layer
// has the IK pass).
engine::Animator* Body(const std::string& name, glm::vec3 at) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(at);
    Object* head = Object::Create("Head", &o->transform());
    head->transform().localPosition = {0, 1.6f, 0};
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(kPerson);
    return a;
}

// Two possible targets stand mirrored at x = 2 and x = -2, so the middle of a glide between them
// is at x = 0.
struct Looking {
    engine::World world;
    engine::Animator* me = Body("Me", {0, 0, 0});
    engine::Animator* a = Body("A", {2, 0, 4});
    engine::Animator* b = Body("B", {-2, 0, 4});
    HeadLookAt* look = me->gameObject().AddComponent<HeadLookAt>();

    float Weight() const { return me->lookAtWeight(); }
    glm::vec3 Point() const { return me->lookAtPosition(); }
    // Adds a half before truncating, because a product just below a whole number would otherwise
    // lose a frame: 0.55 s has to give 33 frames.
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(HeadLookAtTest, FadesInToItsCeilingAndOutWhenReleased) {
    struct Case {
        float maxWeight;
    } cases[] = {{1}, {0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWeight);
        Looking l;
        l.look->SetMaxWeight(c.maxWeight);
        l.look->LookAtTo(l.a);
        l.Seconds(0.25f);
        // Both ceilings give 0.25 here, so the weight rises by one per second and is cut off at
        // the ceiling, not scaled by it.
        EXPECT_NEAR(l.Weight(), std::min(c.maxWeight, 0.25f), 0.02f);
        l.Seconds(1);
        EXPECT_FLOAT_EQ(l.Weight(), c.maxWeight) << "never past its ceiling";
        // The point is the head bone, 1.6 above the body's position (2, 0, 4), not the body
        // itself.
        EXPECT_NEAR(glm::distance(l.Point(), glm::vec3(2, 1.6f, 4)), 0.0f, 1e-4f);

        // Released: the weight fades over the change duration and the point stays put.
        glm::vec3 held = l.Point();
        l.look->LookAtTo(nullptr);
        l.Seconds(0.5f);
        // From a ceiling of 1 half the weight is left; from 0.5 it has just run out, and the max
        // keeps the expectation from going negative.
        EXPECT_NEAR(l.Weight(), std::max(0.0f, c.maxWeight - 0.5f), 0.02f);
        l.Seconds(0.6f);
        EXPECT_FLOAT_EQ(l.Weight(), 0);
        EXPECT_NEAR(glm::distance(l.Point(), held), 0.0f, 1e-4f);
    }
}

TEST(HeadLookAtTest, GlidesFromOneHeadToTheNextAtFullWeight) {
    Looking l;
    l.look->LookAtTo(l.a);
    l.Seconds(1.5f);
    l.look->LookAtTo(l.b);
    l.Seconds(0.5f);
    EXPECT_FLOAT_EQ(l.Weight(), 1);
    EXPECT_NEAR(l.Point().x, 0.0f, 0.1f) << "half way between the two heads";
    EXPECT_NEAR(l.Point().y, 1.6f, 1e-4f);
    // With the half second before, 1.05 s have passed, just over the one-second glide.
    l.Seconds(0.55f);
    EXPECT_NEAR(glm::distance(l.Point(), glm::vec3(-2, 1.6f, 4)), 0.0f, 1e-4f);
    // Then it follows the moving head.
    l.b->transform().SetPosition({-3, 0, 4});
    // A tenth of a second is enough because the target itself did not change: the point follows
    // directly and no new glide starts.
    l.Seconds(0.1f);
    EXPECT_NEAR(l.Point().x, -3.0f, 1e-4f);
}

TEST(HeadLookAtTest, ADeactivatedTargetFadesOutAndBackIn) {
    Looking l;
    l.look->LookAtTo(l.a);
    l.Seconds(1.2f);
    // The target stays assigned while its object is inactive. That is why reactivating it below
    // brings the weight back without another LookAtTo.
    l.a->gameObject().SetActive(false);
    l.Seconds(0.5f);
    EXPECT_NEAR(l.Weight(), 0.5f, 0.02f);
    l.Seconds(0.6f);
    EXPECT_FLOAT_EQ(l.Weight(), 0);
    l.a->gameObject().SetActive(true);
    l.Seconds(0.5f);
    EXPECT_NEAR(l.Weight(), 0.5f, 0.02f);

    // Switched off by other code (a cry): it fades too.
    l.Seconds(1);
    l.look->SetActive(false);
    l.Seconds(1.1f);
    EXPECT_FLOAT_EQ(l.Weight(), 0);
}

TEST(HeadLookAtTest, StartsOnItsSceneTargetAndTurnsToTheDressCodeCharacter) {
    {
        engine::World world;
        engine::Animator* me = Body("Me", {0, 0, 0});
        engine::Animator* a = Body("A", {2, 0, 4});
        Object* o = &me->gameObject();
        // Held inactive while the field is filled in, so that the component wakes with its target
        // already set, as it does in a loaded scene.
        o->SetActive(false);
        auto* look = o->AddComponent<HeadLookAt>();
        look->lookAt = a;
        o->SetActive(true);
        world.StepFrames(30);
        EXPECT_TRUE(look->isActive);
        EXPECT_NEAR(me->lookAtWeight(), 0.5f, 0.03f);
        // The weight is only half way up, yet the point is already on the head: with no earlier
        // target there is nothing to glide from.
        EXPECT_NEAR(glm::distance(me->lookAtPosition(), glm::vec3(2, 1.6f, 4)), 0.0f, 1e-4f) << "no glide at the start";
    }
    {
        // The event system is shared by the whole process, and another test may have initialized
        // it already.
        if (!QZGameBase::Events::IsInitialized()) QZGameBase::Events::Initialize();
        Looking l;
        l.look->autoActivate = true;
        // The component was enabled before autoActivate was set, so it is switched off and on to
        // let its enabling see the flag.
        l.look->SetEnabled(false);
        l.look->SetEnabled(true);
        QZGameBase::Events::InvokeEvent(QZGameBase::EventName::CharacterSetDC, engine::Boxed(l.b));
        EXPECT_TRUE(l.look->lookAtTarget == l.b);
        // Disabled, it no longer listens.
        l.look->SetEnabled(false);
        // Sends the other character this time; a listener still attached would change the target
        // from b to a.
        QZGameBase::Events::InvokeEvent(QZGameBase::EventName::CharacterSetDC, engine::Boxed(l.a));
        EXPECT_TRUE(l.look->lookAtTarget == l.b);
    }
}

TEST(HeadLookAtTest, TheTransformVersionLetsGoTwiceAsFast) {
    engine::World world;
    engine::Animator* me = Body("Me", {0, 0, 0});
    Object* spot = Object::Create("Spot");
    spot->transform().SetPosition({0, 1, 3});
    Object* other = Object::Create("Other");
    other->transform().SetPosition({3, 1, 3});
    auto* look = me->gameObject().AddComponent<HeadLookAtTransform>();
    look->LookAtTo(&spot->transform());
    // 1.2 s, enough for the full fade-in at one second.
    world.StepFrames(72);
    EXPECT_FLOAT_EQ(me->lookAtWeight(), 1);
    EXPECT_NEAR(glm::distance(me->lookAtPosition(), glm::vec3(0, 1, 3)), 0.0f, 1e-4f);

    // A switch glides from the previous spot.
    look->LookAtTo(&other->transform());
    world.StepFrames(30);
    // Half way from x = 0 to x = 3.
    EXPECT_NEAR(me->lookAtPosition().x, 1.5f, 0.1f);
    // Brings the total to 70 frames, past the end of the glide, so the release below starts from
    // the final spot.
    world.StepFrames(40);

    look->LookAtTo(nullptr);
    // A quarter second already halves the weight: this version releases in half a second but still
    // takes a full second to glide.
    world.StepFrames(15);
    EXPECT_NEAR(me->lookAtWeight(), 0.5f, 0.04f);
    EXPECT_NEAR(glm::distance(me->lookAtPosition(), glm::vec3(3, 1, 3)), 0.0f, 1e-4f) << "held at the last target";
    world.StepFrames(16);
    EXPECT_FLOAT_EQ(me->lookAtWeight(), 0);
}

}  // namespace
