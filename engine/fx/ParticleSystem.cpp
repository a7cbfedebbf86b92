/*
 * Counts particles in and out over game time. Play and Stop move each targeted system between
 * Playing, Stopping and Stopped, and Simulate ages the live particles, emits the ones the rate
 * owes and settles the state. Stopping means that emission is over but the effect lasts until its
 * final particle dies.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times add up in float: a particle due on a boundary is not lost to rounding.
constexpr float kEpsilon = 1e-4f;
}  // namespace

REFLECT_ENUM(ParticleStopBehavior, StopEmitting, StopEmittingAndClear)
REFLECT(ParticleSystem,
        FIELDS(duration, looping, playOnAwake, startDelay, startLifetime, rateOverTime, emissionEnabled, maxParticles),
        METHOD_AS(Play, void (Self::*)(bool)), METHOD_AS(Stop, void (Self::*)(bool)), METHOD_AS(Clear, void (Self::*)(bool)))

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    // This system is acted on even when its object is inactive; the ones below it must be active.
    std::vector<ParticleSystem*> out{this};
    if (!withChildren) return out;
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->gameObject().activeInHierarchy()) out.push_back(ps);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* ps : Targets(withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->particles_.clear();
        // A stopping effect was only waiting for its particles. A playing one stays Playing and
        // goes on emitting.
        if (ps->state_ == State::Stopping) ps->state_ = State::Stopped;
    }
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Playing) return;  // a running effect is not restarted
    state_ = State::Playing;
    // A Stopping effect can be played again while old particles live on. `nextSerial_` is not
    // reset, so new particles do not share a birth number with them.
    time_ = 0;
    emitted_ = 0;
    spawned_ = 0;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    if (state_ == State::Playing) state_ = State::Stopping;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    // With nothing alive there is nothing to wait for, so the effect is stopped without another
    // Simulate.
    if (particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    state_ = State::Stopped;
    particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    // Ageing comes before emission, so particles born in this step start at age 0.
    for (Particle& p : particles_) p.age += dt;
    float lifetime = startLifetime;
    std::erase_if(particles_, [lifetime](const Particle& p) { return p.age + kEpsilon >= lifetime; });

    if (state_ == State::Playing) {
        // Times relative to the end of the start delay. With a delay of 1, `time_` at 0.9 and a
        // step of 0.2, `before` is -0.1 and `now` is 0.1, so only 0.1 s emits.
        double before = time_ - startDelay;
        time_ += dt;
        double now = time_ - startDelay;
        // The part of this frame that falls inside the emission time.
        double from = std::max(before, 0.0);
        double to = looping ? now : std::min(now, static_cast<double>(duration));
        // The fraction carries over: at 10 a second and 0.04 s steps the sum goes 0.4, 0.8, 1.2,
        // and the first particle comes in the third step.
        if (emissionEnabled && to > from && rateOverTime > 0) emitted_ += static_cast<double>(rateOverTime) * (to - from);
        int owed = static_cast<int>(std::floor(emitted_ + kEpsilon));
        while (spawned_ < owed) {
            // Counted even when the cap leaves no room, so skipped particles are not made up in a
            // burst later.
            ++spawned_;
            if (static_cast<int>(particles_.size()) < maxParticles && lifetime > 0) particles_.push_back({0.0f, nextSerial_++});
        }
        if (!looping && now + kEpsilon >= duration) state_ = State::Stopping;
    }
    if (state_ == State::Stopping && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
