/*
 * Registers the component with reflection, without fields or methods.
 */
#include "game/levels/series1/Level19.h"

#include "engine/core/Reflection.h"

REFLECT(Level19)
