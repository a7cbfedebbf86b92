#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object with materials in slots; the scene names them ("materials": ["Wall", "Paint"]).
class Renderer : public Component {
public:
    std::vector<Ref<Material>> materials;

    // Slot 0, or empty.
    Ref<Material> sharedMaterial() const { return GetMaterial(0); }
    void SetSharedMaterial(Ref<Material> material) { SetMaterial(0, material); }
    Ref<Material> GetMaterial(int slot) const;  // empty outside the slots
    // Replaces a slot; slots up to it are added (empty) when missing. A negative slot is ignored.
    void SetMaterial(int slot, Ref<Material> material);
    int materialCount() const { return static_cast<int>(materials.size()); }
};

}  // namespace engine
