/*
 * Bounds-checks access to the material slots: reads outside them give an empty Ref, and writes
 * past the end grow the list.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT(Renderer, FIELDS(materials))

Ref<Material> Renderer::GetMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    return materials[static_cast<size_t>(slot)];
}

void Renderer::SetMaterial(int slot, Ref<Material> material) {
    if (slot < 0) return;
    // Setting slot 3 with one slot present resizes to 4, leaving 1 and 2 empty.
    if (slot >= materialCount()) materials.resize(static_cast<size_t>(slot) + 1);
    materials[static_cast<size_t>(slot)] = material;
}

}  // namespace engine
