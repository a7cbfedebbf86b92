/*
 * Registers the texture name for reflection, on top of Graphic's fields.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT(RawImage, BASE(Graphic), FIELDS(texture))

}  // namespace engine
