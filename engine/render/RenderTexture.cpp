/*
 * Hands out render textures from a pool that belongs to the current World. The pool owns every
 * texture and callers hold Refs, so releasing one destroys it rather than keeping it for reuse.
 * Without a World, requests return empty, releases do nothing and the count is 0.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

REFLECT_ENUM(RenderTextureFormat, ARGB32, RGB565, Depth, Default)

namespace {
class RenderTexturePool : public WorldModule {
public:
    std::vector<std::unique_ptr<RenderTexture>> textures;
    // Counts textures ever made and never goes down, so generated names, starting at
    // "RenderTexture1", do not repeat within a World after releases.
    int made = 0;
};
}  // namespace

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format, bool linear) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto& pool = world->Module<RenderTexturePool>();
    auto texture = std::make_unique<RenderTexture>("RenderTexture" + std::to_string(++pool.made), std::max(1, width),
                                                   std::max(1, height), std::max(0, depthBits), format, linear);
    // Taken before the move below, which leaves texture null.
    Ref<RenderTexture> handle(texture.get());
    pool.textures.push_back(std::move(texture));
    return handle;
}

void RenderTexture::ReleaseTemporary(Ref<RenderTexture> texture) {
    World* world = World::CurrentOrNull();
    RenderTexture* t = texture.Get();
    if (!world || !t) return;
    // Matches by address, so a texture the pool does not hold is left alone.
    std::erase_if(world->Module<RenderTexturePool>().textures, [t](const auto& p) { return p.get() == t; });
}

Ref<RenderTexture> RenderTexture::Find(const std::string& name) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (auto& t : world->Module<RenderTexturePool>().textures)
        if (t->name() == name) return Ref<RenderTexture>(t.get());
    return nullptr;
}

int RenderTexture::TemporaryCount() {
    World* world = World::CurrentOrNull();
    return world ? static_cast<int>(world->Module<RenderTexturePool>().textures.size()) : 0;
}

}  // namespace engine
