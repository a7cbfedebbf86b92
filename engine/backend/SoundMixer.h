#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"

namespace engine {

// Decoded sound: interleaved stereo floats at the output's rate.
struct SoundClip {
    std::vector<float> samples;
    size_t frames() const { return samples.size() / 2; }
};

// Plays what the audio log records: a source's Play replaces what that source sounded, a
// one-shot sounds over it, Stop, Pause and UnPause act on all of the source's voices. Clips are
// found by name in the bank; a clip the bank lacks is silent and logged once. Not thread-safe:
// the window backend locks its audio device around each call.
class SoundMixer {
public:
    void AddClip(const std::string& name, std::shared_ptr<const SoundClip> clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }

    void Hear(const AudioRecord& record);
    // Adds the sounding voices into `out` (frames × 2 floats, cleared by the caller).
    void Mix(float* out, size_t frames);
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        std::string source;
        std::string clip;
        std::shared_ptr<const SoundClip> data;
        double position = 0;  // in frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
    };

    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
    std::set<std::string> reportedMissing_;
    std::vector<Voice> voices_;
};

}  // namespace engine
