/*
 * Drives one audio source from two sides: bus events chosen in the scene, and routines launched in
 * Start. The timed play and stop runs even when a play event is set, and both ways end in
 * PlayAudio and StopAudio. Until Start has taken the source, those two do nothing.
 */
#include "game/shell/AudioController.h"

#include <algorithm>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

REFLECT(AudioController, BASE(QZGameBase::ScriptBase),
        FIELDS(playDelay, stopAfter, playOn, stopOn, randomizePitch, minPitch, maxPitch, minPitchWait, maxPitchWait,
               randomizeVolume, minVolume, maxVolume, minVolumeWait, maxVolumeWait),
        METHODS(PlayAudio, StopAudio))

using QZGameBase::EventName;

namespace {

// Moves a value towards random targets in [min, max] at a fixed rate, resting a random while
// at each one; runs for as long as its owner lives.
engine::Routine Drift(engine::Ref<engine::AudioSource> source, float engine::AudioSource::*value, float min, float max,
                      float minWait, float maxWait) {
    // Each round climbs or falls to the target, then rests. At 0.0625 per second, going from 1.0
    // to 1.2 takes 3.2 seconds. A climb may overshoot by part of a frame's step, which the second
    // loop then takes back.
    while (true) {
        const float target = engine::Random::Range(min, max);
        while (source && source.Get()->*value < target) {
            source.Get()->*value += AudioController::kDriftPerSecond * engine::Time::deltaTime;
            co_await engine::NextFrame();
        }
        while (source && source.Get()->*value > target) {
            source.Get()->*value -= AudioController::kDriftPerSecond * engine::Time::deltaTime;
            co_await engine::NextFrame();
        }
        // The source can vanish during any wait, so both loops test it on every pass and the
        // routine ends here.
        if (!source) co_return;
        co_await engine::WaitSeconds(engine::Random::Range(minWait, maxWait));
    }
}

}  // namespace

void AudioController::OnEnable() {
    ScriptBase::OnEnable();
    if (playOn != EventName::Undefined) AddEvent(playOn, BUS_LISTENER(PlayAudio));
    if (stopOn != EventName::Undefined) AddEvent(stopOn, BUS_LISTENER(StopAudio));
}

void AudioController::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) return;
    if (randomizePitch) {
        // Caps a start value above the range, so 1.5 with a maximum of 1.2 begins at 1.2. A value
        // below the minimum is left to climb in.
        audioSource->pitch = std::min(audioSource->pitch, maxPitch);
        StartRoutine(DriftPitch());
    }
    if (randomizeVolume) {
        audioSource->volume = std::min(audioSource->volume, maxVolume);
        StartRoutine(DriftVolume());
    }
    StartRoutine(PlayThenStop());
}

void AudioController::PlayAudio(const engine::Boxed&) {
    if (audioSource) audioSource->Play();
}

void AudioController::StopAudio(const engine::Boxed&) {
    if (audioSource) audioSource->Stop();
}

engine::Routine AudioController::PlayThenStop() {
    co_await engine::WaitSeconds(playDelay);
    PlayAudio();
    // stopAfter counts from Start, not from the moment of playing: with a delay of 2 and stopAfter
    // 5, the sound starts at 2 and stops at 5 seconds. The default is so large that the stop never
    // comes in practice.
    co_await engine::WaitSeconds(stopAfter - playDelay);
    StopAudio();
}

engine::Routine AudioController::DriftPitch() {
    co_await Drift(audioSource, &engine::AudioSource::pitch, minPitch, maxPitch, minPitchWait, maxPitchWait);
}

engine::Routine AudioController::DriftVolume() {
    co_await Drift(audioSource, &engine::AudioSource::volume, minVolume, maxVolume, minVolumeWait, maxVolumeWait);
}
