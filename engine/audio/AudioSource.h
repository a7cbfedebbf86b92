#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// A sound emitter on an object. Clips are named; an empty name is no clip and is ignored.
// Playback runs on the unscaled clock (a frozen game still sounds), at `pitch` times normal
// speed; a clip that does not loop ends when its length (AudioClips) has played.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    bool mute = false;
    MixerGroupRef outputAudioMixerGroup;

    // Plays `clip` from its start, replacing what the source was playing (one-shots go on).
    void Play();
    // Plays `oneShot` once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);

    // A one-shot at a world point, on no source.
    static void PlayClipAtPoint(const std::string& clip, const glm::vec3& position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

    // Called by the audio facility once per frame with the unscaled clock; false once silent.
    bool Advance(double now);

private:
    struct Voice {
        std::string clip;
        float volumeScale = 1;
        double position = 0;
        double length = 0;
        double lastClock = 0;
    };
    void Record(AudioRecord::Kind kind, const std::string& what, float volumeScale) const;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
