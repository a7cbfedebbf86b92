/*
 * Decodes a folder of WAV files into a SoundMixer and lets SDL's audio thread pull the mixed sound
 * from it. The constructor loads the clips before the device opens, so loading needs no lock.
 * Later the callback and the listener set by Attach share the mixer, and the device lock keeps
 * them apart. Until Attach runs, the mixer hears no records.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioLog.h"
#include "engine/backend/SoundMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 48000;

// A WAV file as stereo floats at the output rate; null (with a log line) when it does not read.
std::shared_ptr<SoundClip> Decode(const std::filesystem::path& file) {
    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &raw, &length)) {
        Log::Warning("sound: cannot read " + file.string() + " (" + SDL_GetError() + "); the clip stays silent");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, kRate) < 0) {
        SDL_FreeWAV(raw);
        Log::Warning("sound: cannot convert " + file.string() + " (" + SDL_GetError() + "); the clip stays silent");
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the sound at its largest. Mono 16-bit at
    // 24000 Hz, for example, grows eightfold: twice for the rate, twice for stereo, twice for the
    // wider samples.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), raw, length);
    SDL_FreeWAV(raw);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("sound: cannot convert " + file.string() + " (" + SDL_GetError() + "); the clip stays silent");
        return nullptr;
    }
    // SDL_ConvertAudio sets len_cvt, so a file already in the output format keeps its loaded
    // length.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    auto clip = std::make_shared<SoundClip>();
    // Rounds down to whole stereo frames: 20 bytes are 5 floats, of which 4 are kept.
    clip->samples.resize(bytes / sizeof(float) / 2 * 2);
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    return clip;
}
}  // namespace

struct SdlAudio::Impl {
    bool audioUp = false;
    SDL_AudioDeviceID device = 0;
    SoundMixer mixer;
    std::map<std::string, double> lengths;

    // Runs on SDL's audio thread, with the device locked by SDL. The buffer is cleared first
    // because Mix adds to what is there. A stereo frame takes 8 bytes, so 8192 bytes ask for 1024
    // frames.
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(user);
        std::memset(stream, 0, static_cast<size_t>(len));
        self->mixer.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (2 * sizeof(float)));
    }

    ~Impl() {
        // Closing the device ends the callbacks while the mixer still exists; members are
        // destroyed only after this body.
        if (device) SDL_CloseAudioDevice(device);
        if (audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SdlAudio::SdlAudio(const std::filesystem::path& soundsFolder) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.audioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    std::error_code ec;
    if (std::filesystem::is_directory(soundsFolder, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(soundsFolder, ec)) {
            if (entry.path().extension() != ".wav") continue;
            if (auto clip = Decode(entry.path())) {
                const std::string name = entry.path().stem().string();
                m.lengths[name] = static_cast<double>(clip->frames()) / kRate;
                m.mixer.AddClip(name, std::move(clip));
            }
        }
    }
    if (!m.audioUp) {
        Log::Warning(std::string("sound: no audio output (") + SDL_GetError() + "); the game is silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = &m;
    // With no changes allowed, SDL converts for the hardware itself, and the callback can count on
    // stereo floats at kRate.
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!m.device) {
        Log::Warning(std::string("sound: no audio output (") + SDL_GetError() + "); the game is silent");
        return;
    }
    // A device opens paused; this starts the callbacks.
    SDL_PauseAudioDevice(m.device, 0);
}

SdlAudio::~SdlAudio() {
    // The World may outlive this: stop listening first.
    if (World::CurrentOrNull()) AudioLog::SetListener(nullptr);
}

void SdlAudio::Attach() {
    for (const auto& [name, seconds] : impl_->lengths) AudioClips::SetLength(name, seconds);
    // The listener keeps a plain pointer to Impl, so it must be removed before Impl goes, as the
    // destructor does. Without a device there is no callback to lock out.
    Impl* m = impl_.get();
    AudioLog::SetListener([m](const AudioRecord& record) {
        if (m->device) SDL_LockAudioDevice(m->device);
        m->mixer.Hear(record);
        if (m->device) SDL_UnlockAudioDevice(m->device);
    });
}

}  // namespace engine
