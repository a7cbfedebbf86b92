/*
 * Checks how the characters and effects around the heroine react to game events and direct calls:
 * hearts, followers, a particle burst, a crown, a dropped book and a turn of disbelief. Each test
 * builds a fresh world, attaches one component to a bare object, triggers it and steps a known
 * number of frames at 60 a second. Reactions that belong to the event itself are checked before
 * the next step, timed ones on both sides of their moment or after they end. Tests that need a
 * heroine make her the current body first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "framework/Events.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/Crown.h"
#include "game/characters/HeadHeart.h"
#include "game/characters/MoveToCatchWithAnim.h"
#include "game/characters/NerdGirl.h"
#include "game/characters/OtherHuman.h"
#include "game/characters/ParticlePlayOnCharacter.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

// The bystanders' animator vocabulary, with a pose layer.
const char* kBystander = R"({
  "parameters": [{"name": "Move", "type": "trigger"}, {"name": "MoveSpeed", "type": "float", "default": -1},
                 {"name": "Disbelief", "type": "bool"}],
  "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]},
             {"name": "Pose", "weight": 1, "default": "Hold", "states": [{"name": "Hold", "length": 1, "loop": true}]}]
})";

// Gives every test animator the same small controller. Layer 0 holds the idle loop and layer 1 is
// the pose layer, which starts at weight 1; MoveSpeed starts at -1. Root motion is off, so the
// clips do not move the object and position checks see the component's own movement.
engine::Animator* AddAnimator(Object* o) {
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(engine::AnimatorController::Parse(kBystander, "bystander.json"));
    a->applyRootMotion = false;
    return a;
}

// The heroine at the origin facing +z, made the current body.
Object* MakeHeroine() {
    // The head is a child found by its name, 1.7 above the body's origin; the crown test relies on
    // both the name and the height.
    Object* h = Object::Create("Heroine");
    Object::Create("Head", &h->transform())->transform().localPosition = {0, 1.7f, 0};
    AddAnimator(h);
    CharacterSetter::CurrentChar = engine::Ref<Object>(h);
    return h;
}

// Follows one heart through start, repeated start, stop and restart. The hearts begin at x = 1 and
// x = -1, and the scale-up takes 15 frames before the swings begin.
TEST(BystanderTest, HeartsStartOnceAndRestartFromWhereTheyWereLeft) {
    engine::World world;
    Object* o = Object::Create("Fan");
    Object* h1 = Object::Create("Heart1", &o->transform());
    Object* h2 = Object::Create("Heart2", &o->transform());
    h1->transform().localPosition = {1, 0, 0};
    h2->transform().localPosition = {-1, 0, 0};
    auto* hearts = o->AddComponent<QZGameBase::HeadHeart>();
    hearts->heart1 = &h1->transform();
    hearts->heart2 = &h2->transform();

    Events::InvokeEvent(EventName::PopularityFull);
    world.StepFrames(20);  // the scale-up is over: each heart beats in two loops
    // The repeated event must add no tweens: the count of 2 below is still the pair of loops from
    // the first start.
    Events::InvokeEvent(EventName::PopularityFull);
    world.StepFrames(5);
    EXPECT_EQ(engine::Tweens::CountTarget(&h1->transform()), 2);
    world.StepFrames(18);  // mid-swing
    float leftAt = h1->transform().localPosition.x;
    EXPECT_GT(leftAt, 1.0f);
    EXPECT_LT(leftAt, 1.4f);

    // Stopping shrinks the heart to nothing but leaves its position where the swing had taken it.
    Events::InvokeEvent(EventName::PopularityNotFull);
    world.StepFrames(20);
    EXPECT_FALSE(hearts->isPlaying);
    EXPECT_NEAR(h1->transform().localScale.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(h1->transform().localPosition.x, leftAt);

    Events::InvokeEvent(EventName::PopularityFull);
    // The swing is relative to where the heart was left: from 1.3, say, it goes out to 1.82 and
    // not to the first peak of 1.4.
    world.StepFrames(15 + 30);  // scale-up, then one swing out
    EXPECT_NEAR(h1->transform().localPosition.x, 1.4f * leftAt, 0.02f);
}

TEST(BystanderTest, DiveSpreadsFollowersAndUndiveBringsThemBackLater) {
    engine::World world;
    Object* o = Object::Create("Guard");
    auto* follower = o->AddComponent<QZGameBase::MoveToCatchWithAnim>();
    follower->trackOffset = {1.5f, 0, -2};
    world.Step();
    // No frame is stepped before the check, so the wider offset has to be in place when the event
    // call returns.
    Events::InvokeEvent(EventName::Dive);
    EXPECT_FLOAT_EQ(follower->trackOffset.x, 4.5f);
    Events::InvokeEvent(EventName::Undive);
    // The return is delayed: at 145 frames, about 2.4 s, the follower is still spread, and by 155
    // frames, about 2.6 s, it has its old offset again, with z as it was.
    world.StepFrames(145);
    EXPECT_FLOAT_EQ(follower->trackOffset.x, 4.5f);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(follower->trackOffset.x, 1.5f);
    EXPECT_FLOAT_EQ(follower->trackOffset.z, -2.0f);
}

TEST(BystanderTest, PlayerWinEndsASmoothChaseWithTheSpeedRunningDown) {
    engine::World world;
    Object* heroine = MakeHeroine();
    Object* o = Object::Create("Fan");
    o->transform().SetPosition({20, 0, 0});
    engine::Animator* a = AddAnimator(o);
    auto* follower = o->AddComponent<QZGameBase::MoveToCatchWithAnim>();
    follower->trackWithLerp = true;
    // With the heroine at the origin, the place to reach is (1, 0, 0), so the fan starts 19 units
    // away from it.
    follower->trackOffset = {1, 0, 0};
    world.Step();
    follower->CatchAuto();
    world.StepFrames(10);
    glm::vec3 p = o->transform().position();
    EXPECT_LT(p.x, 19.0f);                // closing in on the place at the heroine's right
    EXPECT_GT(a->GetFloat("MoveSpeed"), -0.2f);  // running fast
    heroine->transform().SetPosition({0, 0, 0});

    Events::InvokeEvent(EventName::PlayerWin);
    EXPECT_FALSE(follower->isActive);
    // Position and speed are recorded two frames after the win, as the starting point for the
    // checks below; from here on the body must stay put while only the animation slows.
    world.StepFrames(2);
    glm::vec3 stoppedAt = o->transform().position();
    float running = a->GetFloat("MoveSpeed");
    world.StepFrames(15);
    // 15 frames at 2 per second take 0.5 off the speed.
    EXPECT_NEAR(a->GetFloat("MoveSpeed"), running - 2.0f * 15 / 60, 0.05f);  // 2 per second
    // 45 more frames could take off another 1.5, but the speed stops at -1, the value the
    // parameter starts with.
    world.StepFrames(45);
    EXPECT_FLOAT_EQ(a->GetFloat("MoveSpeed"), -1.0f);
    EXPECT_EQ(o->transform().position(), stoppedAt);
}

TEST(BystanderTest, AnimatedChaseFromInFrontKeepsRunningUntilItFacesTheHeroinesWay) {
    engine::World world;
    MakeHeroine();
    Object* o = Object::Create("Rival");
    // Already inside stopDistance of the place behind her, but facing her.
    o->transform().SetPosition({0, 0, -0.8f});
    engine::Animator* a = AddAnimator(o);
    auto* follower = o->AddComponent<QZGameBase::MoveToCatchWithAnim>();
    // The place to reach is (0, 0, -1). From z = -0.8 the rival is only 0.2 away, yet it has to go
    // against the heroine's direction to get there, so being near is not enough to stop.
    follower->trackOffset = {0, 0, -1};
    world.Step();
    follower->Catch(nullptr);
    world.StepFrames(120);
    EXPECT_FLOAT_EQ(a->GetFloat("MoveSpeed"), 0.6f);

    // Now the place is 0.3 further along +z, so running to it turns the rival the heroine's way
    // and it can stop. At rest this chase leaves MoveSpeed at 0, not at the -1 a win brings a
    // smooth chase down to.
    o->transform().SetPosition({0, 0, -1.3f});  // past the place: it now runs her way
    world.StepFrames(2);
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(a->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_GT(o->transform().forward().z, 0.99f);  // settled facing her way
}

TEST(BystanderTest, ParticleBurstsOnEveryBodyChangeButTheFirst) {
    engine::World world;
    Object* body1 = Object::Create("Body1");
    auto* a1 = AddAnimator(body1);
    body1->transform().SetPosition({3, 0, 0});
    Object* fx = Object::Create("Sparkles");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->Stop();
    auto* follow = fx->AddComponent<QZGameBase::ParticlePlayOnCharacter>();
    follow->offset = {0, 1, 0};

    // The first body only places the effect: body (3, 0, 0) plus offset (0, 1, 0) gives (3, 1, 0),
    // without a burst.
    Events::InvokeEvent(EventName::CharacterSetDC, engine::Boxed(a1));
    world.Step();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(fx->transform().position(), glm::vec3(3, 1, 0));
    // The same animator again still counts as a change, and the burst starts within the event
    // call.
    Events::InvokeEvent(EventName::CharacterSetDC, engine::Boxed(a1));
    EXPECT_TRUE(ps->isPlaying());

    ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    // Switching the component off and on makes the next body count as the first again, so the
    // event after it gives no burst. The particles are cleared beforehand so that the check cannot
    // see the earlier one.
    follow->SetEnabled(false);
    follow->SetEnabled(true);
    Events::InvokeEvent(EventName::CharacterSetDC, engine::Boxed(a1));
    EXPECT_FALSE(ps->isPlaying());
}

TEST(BystanderTest, CrownSitsOnTheHeadAndMovesToTheNewBody) {
    engine::World world;
    Object* first = MakeHeroine();
    Object* o = Object::Create("CrownHolder");
    Object* crownObject = Object::Create("Crown", &o->transform());
    auto* crown = o->AddComponent<QZGameBase::Crown>();
    crown->crown = &crownObject->transform();
    crown->localPos = {0, 0.2f, 0};
    // Starts at scale zero so that the growth to full size shows.
    crownObject->transform().localScale = glm::vec3(0);

    Events::InvokeEvent(EventName::PopularityFull);
    world.StepFrames(20);
    Object* head = first->transform().Find("Head") ? &first->transform().Find("Head")->gameObject() : nullptr;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(crownObject->transform().parent(), &head->transform());
    // Head height 1.7 plus the local offset 0.2.
    EXPECT_NEAR(crownObject->transform().position().y, 1.9f, 1e-4f);
    EXPECT_NEAR(crownObject->transform().localScale.x, 1.0f, 1e-4f);

    Object* second = Object::Create("Second");
    Object* head2 = Object::Create("Head", &second->transform());
    AddAnimator(second);
    // The current body has to be set before the event: the event carries no value, so the crown
    // takes its new head from CurrentChar, and does so before the call returns.
    CharacterSetter::CurrentChar = engine::Ref<Object>(second);
    Events::InvokeEvent(EventName::CharacterSetDC);
    EXPECT_EQ(crownObject->transform().parent(), &head2->transform());

    // A body without an animator: the crown comes off rather than staying on the old head.
    Object* plain = Object::Create("Plain");
    CharacterSetter::CurrentChar = engine::Ref<Object>(plain);
    Events::InvokeEvent(EventName::CharacterCantSet);
    EXPECT_EQ(crownObject->transform().parent(), nullptr);
}

TEST(BystanderTest, NerdGirlDropsHerBookOnWin) {
    engine::World world;
    Object* girl = Object::Create("Nerd");
    engine::Animator* a = AddAnimator(girl);
    a->SetLayerWeight(1, 1);
    Object* book = Object::Create("Book", &girl->transform());
    auto* nerd = girl->AddComponent<QZGameBase::NerdGirl>();
    nerd->book = &book->transform();
    Events::InvokeEvent(EventName::PlayerWin);
    // The pose layer fades rather than switching off: after 10 frames its weight is between 0 and
    // 1, after 40 it is 0 and the book has shrunk away.
    world.StepFrames(10);
    float mid = a->GetLayerWeight(1);
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
    EXPECT_NEAR(book->transform().localScale.x, 0.0f, 1e-4f);
}

TEST(BystanderTest, HeartsWaitTheirDelayAndDisbeliefTurnsToTheHeroine) {
    engine::World world;
    Object* heroine = MakeHeroine();
    heroine->transform().SetPosition({10, 3, 10});
    Object* o = Object::Create("Girl");
    engine::Animator* a = AddAnimator(o);
    // The controller starts this layer at weight 1, so it is set to 0 here for the rise during the
    // disbelief to show.
    a->SetLayerWeight(1, 0);
    Object* fx = Object::Create("Hearts", &o->transform());
    auto* hearts = fx->AddComponent<engine::ParticleSystem>();
    hearts->playOnAwake = false;
    hearts->Stop();
    auto* other = o->AddComponent<QZGameBase::OtherHuman>();
    other->heartPfx = hearts;

    other->HeartPFXPlay(0.5f);
    // The half-second delay is 30 frames: the hearts are still off at 25 and on at 35.
    world.StepFrames(25);
    EXPECT_FALSE(hearts->isPlaying());
    world.StepFrames(10);
    EXPECT_TRUE(hearts->isPlaying());

    other->Disbelief();
    EXPECT_TRUE(a->GetBool("Disbelief"));
    world.StepFrames(20);  // the quarter-second turn is over
    EXPECT_GT(a->GetLayerWeight(1), 0.9f);
    // From the origin to (10, 3, 10), with the height left out, the direction is (10, 0, 10), or
    // about (0.7071, 0, 0.7071) at unit length.
    glm::vec3 f = o->transform().forward();
    EXPECT_NEAR(f.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);  // at its own height
    EXPECT_NEAR(f.z, 0.7071f, 1e-3f);
    // More than three seconds later the flag is still set; it does not run out by itself.
    world.StepFrames(200);
    EXPECT_TRUE(a->GetBool("Disbelief"));
}

}  // namespace
