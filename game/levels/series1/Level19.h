#pragma once
#include "engine/core/Component.h"

// Level 19's component does nothing: the scene's timeline plays the moment and ends the level.
class Level19 : public engine::Component {};
