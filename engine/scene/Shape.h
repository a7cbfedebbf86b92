#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// How an object without art is drawn: a simple shape in a colour, with an optional label.
class Shape : public Component {
public:
    std::string kind = "box";  // capsule, box, sphere, plane
    Color color = Color::White();
    std::string label;
};

}  // namespace engine
