/*
 * Keeps a list of sounding voices that Hear edits from audio records and Mix turns into samples. A
 * voice shares its clip's data but holds its own position, so several voices can play one clip at
 * once. Mix moves the positions on and drops the voices that ran out.
 */
#include "engine/backend/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void SoundMixer::AddClip(const std::string& name, std::shared_ptr<const SoundClip> clip) {
    // A null clip is ignored, so Mix can read a voice's data without a check. Adding a name again
    // affects later voices only; those already sounding share the old data.
    if (clip) clips_[name] = std::move(clip);
}

void SoundMixer::Hear(const AudioRecord& record) {
    auto ofSource = [&](const Voice& v) { return v.source == record.source; };
    switch (record.kind) {
        case AudioRecord::Kind::Play:
        case AudioRecord::Kind::OneShot: {
            // A one-shot at a point has no source: it never replaces anything.
            if (record.kind == AudioRecord::Kind::Play)
                std::erase_if(voices_, [&](const Voice& v) { return ofSource(v) && !v.oneShot; });
            // The old voice is gone by now, so a Play of a clip the bank lacks still silences its
            // source.
            auto it = clips_.find(record.clip);
            if (it == clips_.end()) {
                if (reportedMissing_.insert(record.clip).second)
                    Log::Warning("sound: no file for clip \"" + record.clip + "\"; it stays silent");
                return;
            }
            Voice v;
            v.source = record.source;
            v.clip = record.clip;
            v.data = it->second;
            v.volume = std::clamp(record.heard, 0.0f, 1.0f);
            // Keeps Mix moving forward through the clip: a pitch of 0 or below becomes 0.05, NaN
            // or infinity becomes 1.
            v.pitch = std::isfinite(record.pitch) ? std::clamp(record.pitch, 0.05f, 8.0f) : 1.0f;
            v.loop = record.loop;
            v.oneShot = record.kind == AudioRecord::Kind::OneShot;
            voices_.push_back(std::move(v));
            break;
        }
        case AudioRecord::Kind::Stop: std::erase_if(voices_, ofSource); break;
        case AudioRecord::Kind::Pause:
        case AudioRecord::Kind::UnPause:
            for (Voice& v : voices_)
                if (ofSource(v)) v.paused = record.kind == AudioRecord::Kind::Pause;
            break;
        case AudioRecord::Kind::End: {
            // The game's clock says this clip has played its length: end the oldest such voice.
            auto it = std::find_if(voices_.begin(), voices_.end(),
                                   [&](const Voice& v) { return ofSource(v) && v.clip == record.clip && !v.loop; });
            if (it != voices_.end()) voices_.erase(it);
            break;
        }
    }
}

void SoundMixer::Mix(float* out, size_t frames) {
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const size_t length = v.data->frames();
        const float* in = v.data->samples.data();
        for (size_t i = 0; i < frames && length > 0; ++i) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) break;
                // Keeps the fraction past the end, so a loop stays in step: position 100.5 in a
                // clip of 100 frames goes on at 0.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            size_t at = static_cast<size_t>(v.position);
            out[2 * i] += in[2 * at] * v.volume;
            out[2 * i + 1] += in[2 * at + 1] * v.volume;
            v.position += v.pitch;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.data->frames()); });
    // Clamped after all voices are added, since the sum can leave the range: 0.8 and 0.7 give 1.5,
    // cut to 1.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
