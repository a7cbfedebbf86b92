#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// How a filled image shows its fill amount; None draws it whole.
enum class ImageFillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // a sprite by name; empty draws the colour alone
    ImageFillMethod fillMethod = ImageFillMethod::None;
    float fillAmount = 1.0f;  // 0..1, clamped where it is drawn
};

}  // namespace engine
