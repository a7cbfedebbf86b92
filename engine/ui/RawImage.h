#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A texture shown as it is: a texture file or a render texture, by name.
class RawImage : public Graphic {
public:
    std::string texture;
};

}  // namespace engine
