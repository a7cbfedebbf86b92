#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect as a count model: while emitting it adds `rateOverTime` particles a
// second of game time (after `startDelay`, for `duration` seconds, or for ever when looping),
// and each particle lives `startLifetime` seconds. Particles have an age and a birth number,
// which is all the window needs to draw them.
class ParticleSystem : public Component {
public:
    struct Particle {
        float age = 0;
        int serial = 0;  // birth number, for a stable look when drawn
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float rateOverTime = 10;
    bool emissionEnabled = true;  // off: no new particles, live ones carry on
    int maxParticles = 1000;

    // These act on this system and, with `withChildren`, on every particle system below it.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true) { Stop(withChildren, ParticleStopBehavior::StopEmitting); }
    void Stop(bool withChildren, ParticleStopBehavior behavior);
    void Clear(bool withChildren = true);

    // Playing, or stopped with particles still alive.
    bool isPlaying() const { return state_ == State::Playing || (state_ == State::Stopping && !particles_.empty()); }
    // Playing and within its emission time (the start delay counts).
    bool isEmitting() const { return state_ == State::Playing; }
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return static_cast<float>(time_); }  // seconds since Play, the start delay included

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the effect by `dt` seconds (the frame's game time in Update).
    void Simulate(float dt);

private:
    enum class State { Stopped, Playing, Stopping };
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    std::vector<ParticleSystem*> Targets(bool withChildren);

    State state_ = State::Stopped;
    double time_ = 0;
    double emitted_ = 0;  // particles owed by the rate so far in this play
    int spawned_ = 0;      // whole particles emitted in this play
    int nextSerial_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
