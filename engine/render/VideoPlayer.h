#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Stands in for a video: it "plays" a creative into a render texture, keeping only the state
// (what, where, playing, how far) for the window to show and tests to read.
class VideoPlayer : public Component {
public:
    std::string url;  // the creative
    Ref<RenderTexture> targetTexture;
    bool isLooping = true;

    void Play();   // from where it stopped; a player without a creative logs and stays stopped
    void Pause();
    void Stop();   // back to the start
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }  // seconds played, on game time

    void Update() override;

private:
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
