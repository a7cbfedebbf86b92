#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, RGB565, Depth, Default };

// A picture something draws into (a video, a camera). Only its description is kept headless;
// images show it by its name.
class RenderTexture : public Entity {
public:
    RenderTexture(std::string name, int width, int height, int depth, RenderTextureFormat format, bool linear)
        : name_(std::move(name)), width_(width), height_(height), depth_(depth), format_(format), linear_(linear) {}

    // A texture for a while; give it back with ReleaseTemporary (or it goes with the world).
    // Sizes below 1 are raised to 1.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32, bool linear = false);
    // Handles to it read empty afterwards; releasing an empty or released handle does nothing.
    static void ReleaseTemporary(Ref<RenderTexture> texture);
    static Ref<RenderTexture> Find(const std::string& name);
    static int TemporaryCount();  // held in the current world

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    bool linear() const { return linear_; }
    std::string DebugPath() const override { return "render texture " + name_; }

private:
    std::string name_;
    int width_, height_, depth_;
    RenderTextureFormat format_;
    bool linear_;
};

}  // namespace engine
