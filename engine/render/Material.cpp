/*
 * Keeps one material per name in a library owned by the current World, and stores each material's
 * properties in maps keyed by property name. Shared creates what it does not find, while Find only
 * looks; both return an empty Ref when no World is current.
 */
#include "engine/render/Material.h"

#include <memory>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {

namespace {
class MaterialLibrary : public WorldModule {
public:
    // Owns the materials; the Refs handed out point at these objects. The transparent comparator
    // lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<Material>, std::less<>> byName;
};
}  // namespace

Ref<Material> Material::Shared(std::string_view name) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto& lib = world->Module<MaterialLibrary>().byName;
    auto it = lib.find(name);
    // Any unknown name, even a misspelt one, makes a new material that stays in the library.
    if (it == lib.end()) it = lib.emplace(std::string(name), std::make_unique<Material>(std::string(name))).first;
    return Ref<Material>(it->second.get());
}

Ref<Material> Material::Find(std::string_view name) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto& lib = world->Module<MaterialLibrary>().byName;
    auto it = lib.find(name);
    return it == lib.end() ? Ref<Material>() : Ref<Material>(it->second.get());
}

// White is only the fallback and is not stored, so HasColor is what tells an unset property from
// one set to white, even for "_Color" on a new material.
Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}
void Material::SetColor(std::string_view property, const Color& value) {
    auto it = colors_.find(property);
    // The key string is built only for a new property; later sets overwrite the value in place.
    if (it == colors_.end()) colors_.emplace(std::string(property), value);
    else it->second = value;
}
bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

std::string Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}
void Material::SetTexture(std::string_view property, std::string textureName) {
    auto it = textures_.find(property);
    if (it == textures_.end()) textures_.emplace(std::string(property), std::move(textureName));
    else it->second = std::move(textureName);
}

}  // namespace engine
