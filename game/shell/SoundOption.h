#pragma once
#include "engine/core/Component.h"

// An empty marker of the sound option.
class SoundOption : public engine::Component {};
