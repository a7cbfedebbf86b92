/*
 * Keeps a playing flag and a clock: Update adds the frame's game time while the flag is set, Pause
 * freezes the clock, Stop also zeroes it, and Play needs a url.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT(VideoPlayer, FIELDS(url, isLooping), METHODS(Play, Pause, Stop))

void VideoPlayer::Play() {
    if (url.empty()) {
        Log::Warning(DebugPath() + ": no creative to play");
        return;
    }
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::Update() {
    if (playing_) time_ += Time::deltaTime;
}

}  // namespace engine
