/*
 * Records audio events in order, stamped with unscaled time, and passes each one to the listener
 * if one is set. It also follows what is still sounding: sources registered through Sounding, and
 * voices started by PlayAtPoint, which have no source and are timed here. Advance, hooked into
 * Phase::Input, moves both kinds on and logs the end of point voices.
 */
#include "engine/audio/AudioLog.h"

#include <algorithm>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Absorbs rounding in the summed play time: adding 0.1 ten times in doubles gives slightly less
// than 1, which would end a one-second clip a pass late.
constexpr double kEpsilon = 1e-6;
}

const char* AudioRecordKindName(AudioRecord::Kind kind) {
    switch (kind) {
        case AudioRecord::Kind::Play: return "play";
        case AudioRecord::Kind::OneShot: return "oneshot";
        case AudioRecord::Kind::Stop: return "stop";
        case AudioRecord::Kind::Pause: return "pause";
        case AudioRecord::Kind::UnPause: return "unpause";
        case AudioRecord::Kind::End: return "end";
    }
    return "?";
}

AudioLog::AudioLog() { World::Current().AddHook(Phase::Input, [this] { Advance(); }); }

const std::vector<AudioRecord>& AudioLog::Records() { return World::Current().Module<AudioLog>().records_; }

std::vector<AudioRecord> AudioLog::RecordsOf(const std::string& clip) {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : Records())
        if (r.clip == clip) out.push_back(r);
    return out;
}

void AudioLog::SetListener(std::function<void(const AudioRecord&)> listener) {
    World::Current().Module<AudioLog>().listener_ = std::move(listener);
}

void AudioLog::Add(AudioRecord record) {
    auto& self = World::Current().Module<AudioLog>();
    // Replaces any time the caller put in the record.
    record.time = Time::unscaledTimeExact;
    self.records_.push_back(record);
    if (self.listener_) self.listener_(self.records_.back());
}

void AudioLog::Sounding(AudioSource& source) {
    auto& list = World::Current().Module<AudioLog>().sounding_;
    Ref<AudioSource> ref(&source);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void AudioLog::PlayAtPoint(const std::string& clip, const glm::vec3& position, float volume) {
    if (clip.empty()) return;
    AudioRecord r;
    r.kind = AudioRecord::Kind::OneShot;
    r.clip = clip;
    r.volume = volume;
    // The master volume is taken at the start: volume 0.5 under a master of 0.5 gives 0.25, and
    // the end record repeats it even if the master changes meanwhile.
    r.heard = volume * AudioListener::volume;
    r.position = position;
    Add(r);
    auto& self = World::Current().Module<AudioLog>();
    // The clip's length is fixed here, so a later SetLength does not affect this voice.
    self.pointVoices_.push_back({r, 0, AudioClips::Length(clip), Time::unscaledTimeExact});
}

void AudioLog::Advance() {
    const double now = Time::unscaledTimeExact;
    // A source that a record's listener plays joins the list; take the list first.
    auto sounding = std::move(sounding_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before sources
    // are added back.
    sounding_.clear();
    // Sources still sounding return to the list. The search avoids a second entry for one that was
    // registered again during this loop.
    for (auto& ref : sounding)
        if (AudioSource* s = ref.Get(); s && s->Advance(now) && std::find(sounding_.begin(), sounding_.end(), ref) == sounding_.end())
            sounding_.push_back(ref);

    for (auto it = pointVoices_.begin(); it != pointVoices_.end();) {
        it->played += now - it->lastClock;
        it->lastClock = now;
        if (it->played >= it->length - kEpsilon) {
            // The end record copies the start's clip, volumes and position; Add gives it its own
            // time.
            AudioRecord end = it->start;
            end.kind = AudioRecord::Kind::End;
            it = pointVoices_.erase(it);
            Add(end);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
