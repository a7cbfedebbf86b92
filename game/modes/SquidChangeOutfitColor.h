#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// A runner's outfit, swapped for its shot look.
class SquidChangeOutfitColor : public engine::Component {
public:
    engine::Ref<engine::Object> defaultOutfit;
    engine::Ref<engine::Object> newOutfit;

    void SetOutfit();
};
