/*
 * Keeps clip lengths per world; the default is looked up at each query, so changing it affects
 * every clip without a length of its own.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>

namespace engine {

double AudioClips::Length(const std::string& clip) {
    auto& self = World::Current().Module<AudioClips>();
    auto it = self.lengths_.find(clip);
    return it == self.lengths_.end() ? self.defaultLength_ : it->second;
}

void AudioClips::SetLength(const std::string& clip, double seconds) {
    // Negative values become 0, and so does NaN with the arguments in this order.
    World::Current().Module<AudioClips>().lengths_[clip] = std::max(0.0, seconds);
}

void AudioClips::SetDefaultLength(double seconds) { World::Current().Module<AudioClips>().defaultLength_ = std::max(0.0, seconds); }

}  // namespace engine
