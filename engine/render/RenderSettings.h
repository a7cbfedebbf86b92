#pragma once
#include "engine/core/Color.h"
#include "engine/core/World.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;        // exponential modes
    float startDistance = 0.0f;   // linear mode
    float endDistance = 300.0f;
};

// The world's drawing settings (fog). A new world starts with the defaults. The camera holds
// its own clear mode and background colour.
class RenderSettings : public WorldModule {
public:
    FogSettings fog;

    static RenderSettings& Current() { return World::Current().Module<RenderSettings>(); }
};

}  // namespace engine
