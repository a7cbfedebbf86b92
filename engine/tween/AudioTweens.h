#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace engine::Tweens {

// The source's volume, bound to it.
Tween Fade(AudioSource& source, float volume, float duration);

}  // namespace engine::Tweens
