/*
 * Registers the label's fields, its SetText method and the alignments by name for reflection.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_ENUM(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
             LowerRight)
REFLECT(Text, BASE(Graphic), FIELDS(text, fontSize, alignment), METHODS(SetText))

}  // namespace engine
