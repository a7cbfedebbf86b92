/*
 * Plays animTextures back and forth by moving a fractional counter and showing the texture at its
 * floor. Update draws first and moves the counter afterwards, so the direction is chosen from the
 * texture just shown.
 */
#include "game/characters/FortuneGlobe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"

namespace QZGameBase {

int FortuneGlobe::ShownIndex() const {
    int last = static_cast<int>(animTextures.size()) - 1;
    // A long frame going backwards can take the counter below 0: the first texture shows then.
    return std::clamp(static_cast<int>(std::floor(counter)), 0, std::max(last, 0));
}

void FortuneGlobe::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) material = r->sharedMaterial();
}

void FortuneGlobe::Update() {
    if (animTextures.empty()) return;
    int last = static_cast<int>(animTextures.size()) - 1;
    counter = std::min(counter, static_cast<float>(last));  // never past the last texture
    int shown = ShownIndex();
    if (engine::Material* m = material.Get()) m->SetTexture("_Main", animTextures[static_cast<size_t>(shown)]);
    bool forwards = dirPositive;
    // Either end sets the direction outright, so the counter turns round there: with five
    // textures, showing index 4 sends it back towards 0.
    if (shown == last) {
        forwards = false;
        dirPositive = false;
    } else if (shown == 0) {
        forwards = true;
        dirPositive = true;
    }
    // An interval of 2 gives 12 textures a second; anything below 1 counts as 1.
    float rate = 24.0f / static_cast<float>(std::max(interval, 1));
    counter += (forwards ? 1.0f : -1.0f) * engine::Time::deltaTime * rate;
}

REFLECT(FortuneGlobe, FIELDS(animTextures, interval))

}  // namespace QZGameBase
