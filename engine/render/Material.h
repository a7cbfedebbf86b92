#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

namespace engine {

// A material shared by name across the world: colour and texture properties by name
// ("_TintColor", "_Main"). Every renderer and component naming it sees the same values, so a
// tween on it changes them all. Materials live as long as the world.
class Material : public Entity {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    // The material of that name, created (white "_Color", no textures) on first use.
    static Ref<Material> Shared(std::string_view name);
    static Ref<Material> Find(std::string_view name);  // empty when no one has made it

    const std::string& name() const { return name_; }
    std::string DebugPath() const override { return "material " + name_; }

    // An unset colour reads white; an unset texture reads empty.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    bool HasColor(std::string_view property) const;
    std::string GetTexture(std::string_view property) const;  // a texture by name
    void SetTexture(std::string_view property, std::string textureName);

    // The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::string, std::less<>> textures_;
};

// Scenes name materials: "material": "CrowdFlash" (null leaves the field empty).
template <>
struct FieldCodec<Ref<Material>> {
    static void Read(Ref<Material>& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        f = nullptr;
        if (j.is_null()) return;
        if (!j.is_string() || j.get<std::string>().empty())
            ctx.Fail(ptr, "expected a material name, found " + detail::JsonTypeName(j));
        f = Material::Shared(j.get<std::string>());
    }
    static void ReadInto(std::vector<Ref<Material>>& list, size_t i, const Json& j, const std::string& ptr, LoadContext& ctx) {
        Read(list[i], j, ptr, ctx);
    }
    static bool Set(Ref<Material>& f, const Boxed& b) {
        if (b.IsNull()) {
            f = nullptr;
            return true;
        }
        if (b.IsString()) {
            f = Material::Shared(b.AsString());
            return true;
        }
        if (!b.IsEntity()) return false;
        auto* m = dynamic_cast<Material*>(b.AsEntity());
        if (!m) return false;
        f = m;
        return true;
    }
};

}  // namespace engine
