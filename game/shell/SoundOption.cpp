/*
 * Registers the marker component for reflection, with no fields or methods.
 */
#include "game/shell/SoundOption.h"

#include "engine/core/Reflection.h"

REFLECT(SoundOption)
