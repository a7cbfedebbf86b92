#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the main camera. Its master volume scales everything heard;
// it is one setting for the whole process (1 again in every new World).
class AudioListener : public Component {
public:
    static inline float volume = 1;
};

}  // namespace engine
