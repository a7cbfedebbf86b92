/*
 * Drives particle systems through fixed frames and checks their live count and their playing and
 * emitting states. Effect builds a stopped system with known settings, the test then starts or
 * alters it, and Run moves the clock on. Expected counts follow from births every 0.1 s and a life
 * of 1 s, so they hold only while those settings and the frame length stay as they are.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/engine/CoreFixture.h"

namespace {

using engine::Object;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;
using engine::Time;

class ParticleSystemTest : public coretest::CoreTest {
protected:
    // 10 particles a second, each living 1 s; not playing until told.
    ParticleSystem* Effect(const std::string& name, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent ? &parent->transform() : nullptr);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 10;
        ps->startLifetime = 1;
        // The default is to play on awake, so adding the component to an active object may start
        // it before the flag above is cleared. This puts it back to stopped and empty, without
        // touching children.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        return ps;
    }
    // Frames of 1/50 s, so game time lands on round numbers.
    void Run(float seconds) { world().StepFrames(static_cast<int>(std::lround(seconds * 50)), 0.02); }
};

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishOrClearsThem) {
    struct Case {
        ParticleStopBehavior behavior;
        int countAfterStop;
        bool playingAfterStop;
    };
    for (Case c : {Case{ParticleStopBehavior::StopEmitting, 10, true}, Case{ParticleStopBehavior::StopEmittingAndClear, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        Restart();
        ParticleSystem* smoke = Effect("Smoke");
        EXPECT_FALSE(smoke->isPlaying());
        smoke->Play();
        EXPECT_TRUE(smoke->isPlaying());
        EXPECT_TRUE(smoke->isEmitting());
        Run(2);
        EXPECT_EQ(smoke->particleCount(), 10);  // rate x lifetime once it has filled up

        smoke->Stop(true, c.behavior);
        EXPECT_FALSE(smoke->isEmitting());
        EXPECT_EQ(smoke->particleCount(), c.countAfterStop);
        EXPECT_EQ(smoke->isPlaying(), c.playingAfterStop);
        Run(0.5f);
        // At 2 s the live particles were born from 1.1 to 2.0 s. By 2.5 s those born up to 1.5 s
        // have reached age 1, leaving 5; in the cleared case 0 / 2 stays 0.
        EXPECT_EQ(smoke->particleCount(), c.countAfterStop / 2);  // no new ones, the old ones age out
        Run(0.6f);
        EXPECT_EQ(smoke->particleCount(), 0);
        EXPECT_FALSE(smoke->isPlaying());
        EXPECT_TRUE(smoke->isStopped());
    }
}

TEST_F(ParticleSystemTest, WithChildrenReachesEverySystemBelow) {
    ParticleSystem* outfit = Effect("Outfit");
    ParticleSystem* sparks = Effect("Sparks", &outfit->gameObject());
    ParticleSystem* stars = Effect("Stars", &sparks->gameObject());

    outfit->Play(false);
    EXPECT_TRUE(outfit->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
    // The parent is already playing, yet the call must still pass down to its children.
    outfit->Play();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(stars->isPlaying());
    Run(1);
    int before = outfit->particleCount();

    sparks->Stop();  // this one and the one below, not the parent
    EXPECT_TRUE(outfit->isEmitting());
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_FALSE(stars->isEmitting());
    EXPECT_GT(stars->particleCount(), 0);

    outfit->Clear();
    EXPECT_EQ(outfit->particleCount(), 0);
    EXPECT_EQ(sparks->particleCount(), 0);
    // It had stopped emitting, so losing its last particles ends its play.
    EXPECT_FALSE(stars->isPlaying());
    EXPECT_TRUE(outfit->isPlaying());  // clearing does not stop emitting
    Run(0.5f);
    EXPECT_EQ(outfit->particleCount(), 5);
    EXPECT_GT(before, 0);
}

TEST_F(ParticleSystemTest, StartDelayHoldsBackTheFirstParticles) {
    ParticleSystem* fx = Effect("Treasure");
    fx->startDelay = 0.2f;
    fx->Play();
    Run(0.2f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying());
    Run(0.3f);
    EXPECT_EQ(fx->particleCount(), 3);

    // Playing a running effect does not restart it or its delay.
    fx->Play();
    Run(0.1f);
    // A second delay would have kept the count at 3.
    EXPECT_EQ(fx->particleCount(), 4);
}

TEST_F(ParticleSystemTest, EmissionOffStopsNewParticlesButKeepsPlaying) {
    ParticleSystem* fx = Effect("Hearts");
    fx->Play();
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), 5);
    fx->emissionEnabled = false;
    Run(0.6f);
    EXPECT_EQ(fx->particleCount(), 4);  // the first one, born at 0.1 s, has lived its second
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying());
    fx->emissionEnabled = true;  // carries on without a backlog
    Run(0.3f);
    // The 1.1 s spent switched off would have added 11 more had they been owed.
    EXPECT_EQ(fx->particleCount(), 3);
}

TEST_F(ParticleSystemTest, OneShotEndsAfterItsDurationAndItsParticles) {
    ParticleSystem* burst = Effect("Burst");
    burst->looping = false;
    burst->duration = 0.5f;
    burst->Play();
    Run(0.5f);
    EXPECT_EQ(burst->particleCount(), 5);
    // Emission ends with the duration, but live particles keep the effect playing until the last,
    // born at 0.5 s, dies at 1.5 s.
    EXPECT_FALSE(burst->isEmitting());
    EXPECT_TRUE(burst->isPlaying());
    Run(1);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();  // a finished one-shot plays again from the start
    Run(0.2f);
    EXPECT_EQ(burst->particleCount(), 2);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndDeactivationClears) {
    Object* o = Object::Create("Kiss");
    // Inactive first, so the fields are set before the component wakes and plays.
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->rateOverTime = 10;
    fx->startLifetime = 1;
    EXPECT_FALSE(fx->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    Run(0.4f);
    EXPECT_EQ(fx->particleCount(), 4);
    o->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesAgeInScaledTime) {
    ParticleSystem* fx = Effect("Slow");
    fx->Play();
    Time::timeScale = 0.5f;
    Run(1);  // half a second of game time
    EXPECT_EQ(fx->particleCount(), 5);
    EXPECT_NEAR(fx->time(), 0.5f, 1e-4f);
    ASSERT_FALSE(fx->particles().empty());
    // The tolerance is just over one scaled frame, 0.02 x 0.5 = 0.01 s.
    EXPECT_NEAR(fx->particles().front().age, 0.4f, 0.011f);  // the first was born at 0.1 s
}

}  // namespace
