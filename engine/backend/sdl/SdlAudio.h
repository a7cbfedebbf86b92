#pragma once
#include <filesystem>
#include <memory>

namespace engine {

// The window's sound: every WAV in the sounds folder is a clip named after its file, played
// through SDL audio as the current World's audio sources ask. Without an output device the
// game goes on silent, with one log line.
class SdlAudio {
public:
    explicit SdlAudio(const std::filesystem::path& soundsFolder);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Tells the current World the clips' lengths and listens to its audio log.
    void Attach();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
