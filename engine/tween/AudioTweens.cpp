/*
 * Tweens an audio source's volume through a getter and setter that hold its address.
 */
#include "engine/tween/AudioTweens.h"

namespace engine::Tweens {

Tween Fade(AudioSource& source, float volume, float duration) {
    AudioSource* s = &source;
    return To<float>(s, [s] { return s->volume; }, [s](float v) { s->volume = v; }, volume, duration);
}

}  // namespace engine::Tweens
