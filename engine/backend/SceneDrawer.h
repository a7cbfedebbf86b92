#pragma once
#include <optional>

#include "engine/backend/DrawList.h"

namespace engine {

class Camera;
class Object;

// Turns the current World's state into a draw list, plainly: there is no art, so the world is
// drawn from what the scene says. The floor grid and the objects come from the main camera;
// objects with a Shape are that shape in its colour; people (objects with an Animator) are a
// body, a head and a mark for where they face, labelled with their name and animator state;
// playing particle systems are dots; canvases are drawn as laid out, world-space ones with the
// world and screen-space ones over it; an ad that is up covers everything with a countdown.
class SceneDrawer {
public:
    // How long an ad stays up, for its countdown (the window sets the mediation to the same).
    double adSeconds = 3.0;

    DrawList Draw();

    // The colour a person is drawn in when it has no Shape to say.
    static constexpr Color kPersonColor{0.86f, 0.42f, 0.30f, 1.0f};
    static constexpr Color kFloorColor{0.55f, 0.58f, 0.62f, 1.0f};  // the grid's lines
    static constexpr Color kFloorFill{0.30f, 0.32f, 0.36f, 1.0f};
    static constexpr Color kParticleColor{1.0f, 0.85f, 0.3f, 1.0f};

private:
    void DrawWorld(DrawList& out, const Camera& camera);
    void DrawCanvases(DrawList& out, bool worldSpace);
    void DrawAd(DrawList& out);

    std::optional<double> adSince_;  // unscaled clock when the ad that is up appeared
};

}  // namespace engine
