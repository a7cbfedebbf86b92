/*
 * Drives Human walks frame by frame in a bare world and checks their timing, speed, callbacks and
 * interruption. Each test builds a Walker, starts a walk with MoveTo and steps the world until the
 * local callback counts an arrival or a set time has passed. A walk waits out its delay, turns for
 * 0.25 s, ramps "Speed" up while steering, then reports arrival and slows down. Expected values
 * follow from 60 frames per second, a ramp of 4 per second and a slowdown of 1 per second. The
 * last test covers footsteps, called directly and then through a walk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/Human.h"
#include "game/shell/CommonAudio.h"

namespace {

using engine::Object;

const std::string kPerson = std::string(MIA_SOURCE_DIR) + "/data/animators/Person.json";

// A person at the origin facing +Z, running the side characters' controller, and a target.
struct Walker {
    // Declared first because members are initialized in this order: the world exists before the
    // Object::Create calls below run.
    engine::World world;
    Object* body = Object::Create("Walker");
    engine::Animator* anim = body->AddComponent<engine::Animator>();
    Human* human = nullptr;
    Object* target = Object::Create("Target");
    int localCalls = 0;
    int reachCalls = 0;
    // Stays -1 until the local callback runs, as does distanceAtArrival, so an unreported arrival
    // cannot pass for one at time or distance zero.
    float arrivedAt = -1;
    float distanceAtArrival = -1;

    explicit Walker(glm::vec3 targetAt = {0, 0, 5}) {
        anim->SetController(kPerson);
        human = body->AddComponent<Human>();
        target->transform().SetPosition(targetAt);
    }
    engine::Transform* T() { return &target->transform(); }
    // The action captures this Walker by address, so the Walker must stay in place and outlive the
    // walk. Time and distance are taken inside the callback, before the slowdown drift can change
    // them.
    engine::Action Local() {
        return engine::Action::Unowned([this] {
            ++localCalls;
            arrivedAt = engine::Time::time;
            distanceAtArrival = glm::distance(body->transform().position(), target->transform().position());
        });
    }
    void CountReach() { human->AddToReachEvent(engine::Action::Unowned([this] { ++reachCalls; })); }
    float Speed() const { return anim->GetFloat("Speed"); }
    glm::vec3 Pos() const { return body->transform().position(); }
    // Steps until the walk's local callback ran, at most `seconds`.
    bool RunToArrival(float seconds = 20) {
        // Returns without stepping if localCalls is already above zero, so a test that walks twice
        // with Local() must reset the count in between.
        for (int i = 0; i < static_cast<int>(seconds * 60) && localCalls == 0; ++i) world.Step();
        return localCalls > 0;
    }
    // Rounds instead of truncating, so a product that falls just under a whole number, as 0.35 *
    // 60 may, still gives the full 21 frames.
    void Seconds(float s) { world.StepFrames(static_cast<int>(std::lround(s * 60))); }
};

TEST(HumanWalkTest, WalksToTheTargetRampsSpeedAndArrivesOnce) {
    Walker w;
    w.CountReach();
    w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local());
    // The turn starts on the next frame; from then "Speed" climbs 4 per second to the walk's speed.
    w.world.Step();
    w.world.Step();
    EXPECT_GT(w.Speed(), 0.0f);
    EXPECT_LT(w.Speed(), 0.5f);
    // Reaching 0.5 at 4 per second takes 0.125 s, or 7.5 frames; these 9 frames are enough to
    // finish the ramp.
    w.Seconds(0.15f);
    EXPECT_FLOAT_EQ(w.Speed(), 0.5f);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("AnimSpeed"), 1.0f);
    EXPECT_TRUE(w.anim->applyRootMotion);

    ASSERT_TRUE(w.RunToArrival());
    EXPECT_LE(w.distanceAtArrival, w.human->trackDistance + 1e-4f);
    // The lower bound limits how far the person may go past the reach boundary before the arrival
    // is noticed.
    EXPECT_GT(w.distanceAtArrival, w.human->trackDistance - 0.1f) << "arrives as soon as it is within reach";
    EXPECT_EQ(w.reachCalls, 1);

    // Slowing down from 0.5 at 1 per second; the body keeps drifting forward meanwhile.
    glm::vec3 atArrival = w.Pos();
    w.Seconds(0.25f);
    EXPECT_NEAR(w.Speed(), 0.25f, 0.03f);
    // 0.65 s after arrival, past the 0.5 s needed to slow from 0.5 to zero.
    w.Seconds(0.4f);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("AnimSpeed"), 1.0f);
    EXPECT_GT(w.Pos().z, atArrival.z);
    w.Seconds(1);
    EXPECT_EQ(w.localCalls, 1);
    EXPECT_EQ(w.reachCalls, 1);
}

TEST(HumanWalkTest, TurnsAboutTheVerticalAxisAndFacesTheTargetsForwardWhenAsked) {
    {
        // A raised target: the person turns to +X without tilting, and since it never gets
        // within reach in 3D, the passed-heading test ends the walk beneath it.
        Walker w({4, 3, 0});
        w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local());
        w.Seconds(0.3f);
        glm::vec3 f = w.body->transform().forward();
        EXPECT_NEAR(f.x, 1.0f, 0.02f);
        EXPECT_NEAR(f.y, 0.0f, 1e-4f);
        ASSERT_TRUE(w.RunToArrival());
        // The target hangs 3 above the ground, so the 3D distance cannot drop below 3 while the
        // person stays level; arrival here must come from the heading test.
        EXPECT_GT(w.distanceAtArrival, 3.0f);
    }
    struct Case {
        bool forceNotEqualize;
        // Walking to (4, 0, 0) means heading +X. The first case ends with the target's own
        // forward, -Z; the second sets forceNotEqualize, which overrides equalizeForwardOnTarget
        // and keeps the walking direction.
        glm::vec3 wantForward;
    } cases[] = {{false, {0, 0, -1}}, {true, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forceNotEqualize);
        Walker w({4, 0, 0});
        w.human->equalizeForwardOnTarget = true;
        w.target->transform().SetEulerAngles({0, 180, 0});  // the target faces -Z
        w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local(), 1, c.forceNotEqualize);
        ASSERT_TRUE(w.RunToArrival());
        w.Seconds(0.6f);
        glm::vec3 f = w.body->transform().forward();
        // For a person facing -Z, x is the sideways error, and 0.25 allows about 14 degrees. For
        // one facing +X the sideways error is z, and 0.05 allows about 3.
        EXPECT_NEAR(f.x, c.wantForward.x, 0.25f);
        EXPECT_NEAR(f.z, c.wantForward.z, 0.05f);
    }
}

TEST(HumanWalkTest, EndsTheWalkWhenTheTargetFallsBehind) {
    Walker w({0, 0, 20});
    w.human->MoveTo(w.T(), 1.0f, false, 0, w.Local());
    w.Seconds(1);
    ASSERT_EQ(w.localCalls, 0);
    // The target jumps behind the person: 60 degrees or more off the heading ends the walk.
    w.target->transform().SetPosition(w.Pos() + glm::vec3(3, 0, -1));
    w.Seconds(0.1f);
    EXPECT_EQ(w.localCalls, 1);
    // The offset (3, 0, -1) is about 3.16 long and 108 degrees away from the +Z heading, so the
    // walk ended by angle and not by reach.
    EXPECT_GT(w.distanceAtArrival, w.human->trackDistance);
}

TEST(HumanWalkTest, ATargetAlreadyWithinReachArrivesAtOnceAndSlowsFromTheWalksSpeed) {
    Walker w({0, 0, 0.3f});
    w.human->MoveTo(w.T(), 0.8f, false, 0, w.Local());
    w.Seconds(0.3f);  // the 0.25 s turn, then the first steering check
    EXPECT_EQ(w.localCalls, 1);
    EXPECT_LT(w.arrivedAt, 0.32f);
    // The ramp to 0.8 takes 0.2 s and fits inside the turn. At most about 0.05 s of slowdown
    // follows, which leaves roughly 0.75.
    EXPECT_GT(w.Speed(), 0.7f) << "slows down from the walk's speed";
}

TEST(HumanWalkTest, ADelayedWalkStandsStillThenTurnsThenWalks) {
    Walker w({5, 0, 0});
    w.human->MoveTo(w.T(), 0.5f, false, 1.5f, w.Local());
    // 87 frames, three short of the 1.5 s delay, so neither the turn nor the ramp may have begun.
    w.Seconds(1.45f);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
    EXPECT_NEAR(glm::length(w.Pos()), 0.0f, 1e-5f);
    EXPECT_NEAR(w.body->transform().forward().z, 1.0f, 1e-4f) << "has not begun turning";
    // Now at 1.8 s: the delay and the 0.25 s turn end at 1.75 s, and the ramp to 0.5 needs only
    // 0.125 s of that turn.
    w.Seconds(0.35f);
    EXPECT_NEAR(w.body->transform().forward().x, 1.0f, 0.02f);
    EXPECT_GT(w.Speed(), 0.4f);
    ASSERT_TRUE(w.RunToArrival());
    EXPECT_GT(w.arrivedAt, 1.75f);
}

TEST(HumanWalkTest, ALowerBodyWalkKeepsTheReactionAndBlendsTheLegsFirst) {
    {
    Walker w({0, 0, 6});
    // Starts the talking reaction without a partner, so there is a reaction for the lower-body
    // walk to preserve.
    w.human->TalkTo(nullptr);
    w.human->MoveTo(w.T(), 0.5f, true, 0, w.Local());
    w.world.Step();
    EXPECT_FALSE(w.anim->GetBool("Move"));
    EXPECT_TRUE(w.anim->GetBool("Talk"));
    // Samples layer 1 while its weight is still rising; a jump straight to 1 would fail the upper
    // bound. The next 0.75 s must complete the blend.
    w.Seconds(0.7f);
    float mid = w.anim->GetLayerWeight(1);
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 1.0f);
    w.Seconds(0.75f);
    EXPECT_FLOAT_EQ(w.anim->GetLayerWeight(1), 1.0f);
    ASSERT_TRUE(w.RunToArrival());
    EXPECT_TRUE(w.anim->GetBool("Talk"));
    }

    // A full-body walk sets "Move" and clears the running reactions.
    Walker full;
    full.human->Cry();
    full.human->MoveTo(full.T());
    full.world.Step();
    EXPECT_FALSE(full.anim->GetBool("Cry"));
    EXPECT_FALSE(full.human->isCrying);
}

TEST(HumanWalkTest, ANewWalkReplacesTheOldOneAndOnlyItsCallbacksRun) {
    {
    Walker w({0, 0, 4});
    Object* other = Object::Create("Other");
    other->transform().SetPosition({4, 0, 0});
    int firstCalls = 0;
    // A pending delayed turn, then a new walk before it starts.
    w.human->MoveTo(w.T(), 0.5f, false, 0.5f, engine::Action::Unowned([&] { ++firstCalls; }));
    // Added while the first walk is still pending. The listener belongs to the person and not to
    // that walk, so it survives the replacement and runs when the second walk arrives.
    w.CountReach();
    w.Seconds(0.1f);
    w.human->MoveTo(&other->transform(), 0.5f, false, 0, w.Local());
    ASSERT_TRUE(w.RunToArrival());
    // Extra time for a leftover of the first walk to show itself through a late callback or by
    // pulling the person away from Other.
    w.Seconds(3);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(w.localCalls, 1);
    EXPECT_EQ(w.reachCalls, 1);
    EXPECT_NEAR(w.Pos().x, 4.0f, 1.0f);
    EXPECT_NEAR(w.Pos().z, 0.0f, 0.6f);
    }

    // A walk replaced while steering does not report its arrival either.
    Walker v({0, 0, 3});
    int replaced = 0;
    v.human->MoveTo(v.T(), 0.5f, false, 0, engine::Action::Unowned([&] { ++replaced; }));
    v.Seconds(1);
    v.target->transform().SetPosition({-3, 0, 1});
    v.human->MoveTo(v.T(), 0.5f, false, 0, v.Local());
    ASSERT_TRUE(v.RunToArrival());
    // Both walks use the same target transform, so only the callbacks tell them apart; the wait
    // would expose a late report from the replaced one.
    v.Seconds(2);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(v.localCalls, 1);
}

TEST(HumanWalkTest, AReachListenerRunsForOneArrivalOnly) {
    {
    Walker w({0, 0, 2});
    w.CountReach();
    w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local());
    ASSERT_TRUE(w.RunToArrival());
    w.Seconds(1);
    // Without this reset the next RunToArrival would return at once on the first walk's count.
    w.localCalls = 0;
    w.target->transform().SetPosition({0, 0, 5});
    w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local());
    ASSERT_TRUE(w.RunToArrival());
    EXPECT_EQ(w.reachCalls, 1);
    }

    // A listener added by an arrival callback is kept for the next arrival.
    Walker chain({0, 0, 2});
    int second = 0;
    Object* next = Object::Create("Next");
    next->transform().SetPosition({0, 0, 5});
    chain.human->MoveTo(chain.T(), 0.5f, false, 0, engine::Action::Unowned([&] {
        chain.human->MoveTo(&next->transform(), 0.5f, false, 0, chain.Local());
        chain.human->AddToReachEvent(engine::Action::Unowned([&] { ++second; }));
    }));
    // The first walk's callback leaves localCalls alone, so this steps on until the second walk
    // arrives. A count of 0 afterwards would mean the new listener was cleared along with the
    // first arrival.
    ASSERT_TRUE(chain.RunToArrival());
    EXPECT_EQ(second, 1);
}

TEST(HumanWalkTest, StopMovingStopsTheRampAndTheWalk) {
    struct Case {
        const char* name;
        // 0.05 s is 3 frames, when the ramp has reached at most about 0.2 of 0.5; after 1 s the
        // ramp is over and the person is steering.
        float stopAfter;
    } cases[] = {{"during the ramp", 0.05f}, {"while steering", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker w({0, 0, 5});
        w.CountReach();
        // Filled in by hand so that the check after StopMoving can show that the field is emptied.
        w.human->moveTarget = w.T();
        w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local());
        w.Seconds(c.stopAfter);
        w.human->StopMoving();
        EXPECT_FALSE(w.human->moveTarget);
        glm::vec3 stoppedAt = w.Pos();
        w.Seconds(3);
        EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
        EXPECT_FLOAT_EQ(w.anim->GetFloat("AnimSpeed"), 1.0f);
        EXPECT_LT(glm::distance(w.Pos(), stoppedAt), 0.2f) << "a stopped person stays stopped";
        EXPECT_EQ(w.localCalls, 0);
        EXPECT_EQ(w.reachCalls, 0);
    }
}

TEST(HumanWalkTest, AWalkWhoseTargetIsDestroyedSlowsDownWithoutArriving) {
    Walker w({0, 0, 8});
    w.CountReach();
    w.human->MoveTo(w.T(), 0.5f, false, 0, w.Local());
    w.Seconds(1);
    Object::Destroy(w.target);
    // Slowing from 0.5 takes 0.5 s, so 2 s also leaves time for a wrongly reported arrival to be
    // counted.
    w.Seconds(2);
    EXPECT_FLOAT_EQ(w.Speed(), 0.0f);
    EXPECT_EQ(w.localCalls, 0);
    EXPECT_EQ(w.reachCalls, 0);
}

TEST(HumanWalkTest, StartsWithItsSceneWalkAndStyle) {
    {
    Walker w({0, 0, 3});
    // No MoveTo call here: the fields must be set before the first step, when the component starts
    // and reads them. This walk has no local callback, so the reach event is what reveals its
    // arrival.
    w.human->moveTarget = w.T();
    w.human->beginMoveSpeed = 0.6f;
    w.human->beginDelay = 0.5f;
    w.human->girlyAmount = 0.7f;
    w.human->defaultTalkType = 0.3f;
    w.CountReach();
    w.world.Step();
    EXPECT_FLOAT_EQ(w.anim->GetFloat("Girly"), 0.7f);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("TalkType"), 0.3f);
    // Delay 0.5 s, turn 0.25 s and ramp 0.6 / 4 = 0.15 s add up to 0.9 s, so full speed is reached
    // by now.
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(w.Speed(), 0.6f);
    w.Seconds(8);
    EXPECT_EQ(w.reachCalls, 1);
    }

    // A walk without a target is refused, not a crash.
    Walker none;
    none.human->MoveTo(nullptr);
    none.Seconds(1);
    EXPECT_FLOAT_EQ(none.Speed(), 0.0f);
}

TEST(HumanWalkTest, FootstepsAreSpacedMutedAndNeedTheSoundBoard) {
    Walker w;
    // Without a sound board a footstep is silent and does not arm the gap.
    w.Seconds(1);
    w.human->FootStep();
    EXPECT_FLOAT_EQ(w.human->footStepSafetyTime, 0.0f);

    Object* board = Object::Create("Sounds");
    board->AddComponent<engine::AudioSource>();
    auto* sounds = board->AddComponent<CommonAudio>();
    sounds->footSteps = {"step"};
    auto steps = [] {
        size_t n = 0;
        for (const engine::AudioRecord& r : engine::AudioLog::RecordsOf("step")) n += r.kind == engine::AudioRecord::Kind::OneShot ? 1 : 0;
        return n;
    };
    w.human->FootStep();
    EXPECT_EQ(steps(), 1u);
    w.Seconds(0.2f);
    w.human->FootStep();
    EXPECT_EQ(steps(), 1u) << "two steps 0.2 s apart sound once";
    // 0.35 s after the last audible step but only 0.15 s after the suppressed one. The step sounds
    // only if a suppressed step does not restart the gap.
    w.Seconds(0.15f);
    w.human->FootStep();
    EXPECT_EQ(steps(), 2u);
    w.human->muteFootStep = true;
    // Waits well past the gap, so muting alone can explain the silence.
    w.Seconds(1);
    w.human->FootStep();
    EXPECT_EQ(steps(), 2u);

    // The walk clip's events call it while walking.
    w.human->muteFootStep = false;
    w.human->MoveTo(w.T());
    w.Seconds(3);
    // Two steps were counted before the walk, so at least four must come from the clip's events.
    EXPECT_GE(steps(), 6u);
}

}  // namespace
