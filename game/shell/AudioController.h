#pragma once
#include <limits>

#include "engine/core/Ref.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace engine {
class AudioSource;
}

// Plays its object's audio source after a delay or on a bus event, stops it after a time or on
// another event, and can let its pitch and volume drift at random.
class AudioController : public QZGameBase::ScriptBase {
public:
    static constexpr float kDriftPerSecond = 0.0625f;

    // Set in the scene.
    float playDelay = 0;
    float stopAfter = std::numeric_limits<float>::max();
    QZGameBase::EventName playOn = QZGameBase::EventName::Undefined;
    QZGameBase::EventName stopOn = QZGameBase::EventName::Undefined;
    bool randomizePitch = false;
    float minPitch = 1, maxPitch = 1, minPitchWait = 0, maxPitchWait = 0;
    bool randomizeVolume = false;
    float minVolume = 1, maxVolume = 1, minVolumeWait = 0, maxVolumeWait = 0;

    engine::Ref<engine::AudioSource> audioSource;  // its own, taken at start

    void OnEnable() override;
    void Start() override;

    void PlayAudio(const engine::Boxed& o = {});
    void StopAudio(const engine::Boxed& o = {});

private:
    engine::Routine PlayThenStop();
    engine::Routine DriftPitch();
    engine::Routine DriftVolume();
};
