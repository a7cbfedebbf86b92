#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

// One thing the audio output was asked to do.
struct AudioRecord {
    enum class Kind { Play, OneShot, Stop, Pause, UnPause, End };
    Kind kind = Kind::Play;
    std::string source;  // the source's object path; empty for a one-shot at a point
    std::string clip;
    float volume = 1;  // the source's volume times the one-shot's scale
    float heard = 1;   // after mute and the listener's master volume
    float pitch = 1;
    bool loop = false;
    std::string group;  // the output mixer group; empty when unset
    glm::vec3 position{0.0f};
    double time = 0;  // unscaled seconds
};
const char* AudioRecordKindName(AudioRecord::Kind kind);  // "play", "oneshot", ...

// The headless audio backend of a World: it sounds nothing and records every play, one-shot,
// stop, pause and end, and moves the sounding sources along the unscaled clock once a frame
// (before Update, so a clip that has run its length no longer plays when Update looks).
// A window backend hears the same records through its listener.
class AudioLog : public WorldModule {
public:
    AudioLog();

    static const std::vector<AudioRecord>& Records();
    static std::vector<AudioRecord> RecordsOf(const std::string& clip);
    static void SetListener(std::function<void(const AudioRecord&)> listener);

    // --- used by AudioSource ---
    static void Add(AudioRecord record);
    static void Sounding(AudioSource& source);  // advanced each frame until it falls silent
    static void PlayAtPoint(const std::string& clip, const glm::vec3& position, float volume);

private:
    struct PointVoice {
        AudioRecord start;
        double played = 0;
        double length = 0;
        double lastClock = 0;
    };
    void Advance();

    std::vector<AudioRecord> records_;
    std::function<void(const AudioRecord&)> listener_;
    std::vector<Ref<AudioSource>> sounding_;
    std::vector<PointVoice> pointVoices_;
};

}  // namespace engine
