/*
 * Registers with ProcessStatics a callback that puts the process-wide master volume back to 1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kListenerReset = ProcessStatics::Register([] { AudioListener::volume = 1; });
}

REFLECT(AudioListener)

}  // namespace engine
