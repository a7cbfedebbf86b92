/*
 * Tracks one optional main clip and any number of one-shots per source, and reports playback
 * changes as audio records. Play, PlayOneShot and UnPause put the source on the audio log's
 * sounding list; Advance then moves each voice by the clock time since its own `lastClock` and
 * returns false once nothing is left to run.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT(AudioSource, FIELDS(clip, volume, pitch, loop, playOnAwake, mute, outputAudioMixerGroup),
        METHODS(Play, Stop, Pause, UnPause))

namespace {
// Tolerance in clip seconds, so summed frame steps that land a hair short of the length still
// count as the end.
constexpr double kEpsilon = 1e-6;
}

void AudioSource::Record(AudioRecord::Kind kind, const std::string& what, float volumeScale) const {
    AudioRecord r;
    r.kind = kind;
    r.source = gameObject().DebugPath();
    r.clip = what;
    r.volume = volume * volumeScale;
    // With volume 0.5, scale 0.5 and a listener volume of 0.8, `volume` is 0.25 and `heard` 0.2.
    r.heard = mute ? 0.0f : r.volume * AudioListener::volume;
    r.pitch = pitch;
    r.loop = loop && kind == AudioRecord::Kind::Play;
    r.group = outputAudioMixerGroup.name;
    r.position = gameObject().transform().position();
    AudioLog::Add(std::move(r));
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play \"" + clip + "\" on the disabled source " + DebugPath());
        return;
    }
    // Stamping `lastClock` now makes the first Advance count only the time since this call.
    main_ = Voice{clip, 1, 0, AudioClips::Length(clip), Time::unscaledTimeExact};
    paused_ = false;
    Record(AudioRecord::Kind::Play, clip, 1);
    AudioLog::Sounding(*this);
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    if (oneShot.empty()) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play \"" + oneShot + "\" on the disabled source " + DebugPath());
        return;
    }
    oneShots_.push_back(Voice{oneShot, volumeScale, 0, AudioClips::Length(oneShot), Time::unscaledTimeExact});
    Record(AudioRecord::Kind::OneShot, oneShot, volumeScale);
    AudioLog::Sounding(*this);
}

void AudioSource::Stop() {
    if (!main_ && oneShots_.empty()) return;
    // Recorded before the voices are cleared, because the name is read from them. One record
    // covers the whole stop.
    Record(AudioRecord::Kind::Stop, main_ ? main_->clip : oneShots_.back().clip, 1);
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_ || (!main_ && oneShots_.empty())) return;
    paused_ = true;
    Record(AudioRecord::Kind::Pause, main_ ? main_->clip : oneShots_.back().clip, 1);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const double now = Time::unscaledTimeExact;
    // Restamped so the pause isn't counted as playing time: paused at 10 and resumed at 15, a
    // voice would otherwise jump 5 seconds at pitch 1.
    if (main_) main_->lastClock = now;
    for (Voice& v : oneShots_) v.lastClock = now;
    // `paused_` is set only while a voice exists and Advance leaves paused voices alone, so
    // `back()` has an element when there is no main clip.
    Record(AudioRecord::Kind::UnPause, main_ ? main_->clip : oneShots_.back().clip, 1);
    AudioLog::Sounding(*this);
}

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (main_) main_->position = std::clamp(static_cast<double>(seconds), 0.0, main_->length);
}

void AudioSource::PlayClipAtPoint(const std::string& clip, const glm::vec3& position, float volume) {
    AudioLog::PlayAtPoint(clip, position, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::Advance(double now) {
    if (paused_) return false;  // UnPause puts it back on the list
    // A negative pitch runs forward at the same speed; a pitch of 0 holds every voice in place.
    const double speed = std::fabs(static_cast<double>(pitch));
    auto run = [&](Voice& v) {
        v.position += (now - v.lastClock) * speed;
        v.lastClock = now;
    };
    if (main_) {
        run(*main_);
        if (main_->position >= main_->length - kEpsilon) {
            // A clip of almost no length ends even when looping, since the remainder by zero is
            // not a number. Otherwise the overshoot is kept: position 4.5 in a 2 second clip
            // becomes 0.5.
            if (loop && main_->length > kEpsilon) {
                main_->position = std::fmod(main_->position, main_->length);
            } else {
                // The name is copied out first because `reset` destroys the voice that owns it.
                std::string ended = main_->clip;
                main_.reset();
                Record(AudioRecord::Kind::End, ended, 1);
            }
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        run(*it);
        if (it->position >= it->length - kEpsilon) {
            Voice ended = *it;
            it = oneShots_.erase(it);
            Record(AudioRecord::Kind::End, ended.clip, ended.volumeScale);
        } else {
            ++it;
        }
    }
    return main_ || !oneShots_.empty();
}

}  // namespace engine
