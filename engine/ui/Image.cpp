/*
 * Registers the image's fields and its fill methods by name for reflection.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_ENUM(ImageFillMethod, None, Horizontal, Vertical, Radial360)
REFLECT(Image, BASE(Graphic), FIELDS(sprite, fillMethod, fillAmount))

}  // namespace engine
