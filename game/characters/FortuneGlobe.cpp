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
    // Limited at both ends: a long frame going backwards must not step below the first texture.
    return std::clamp(static_cast<int>(std::floor(counter)), 0, std::max(last, 0));
}

void FortuneGlobe::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) material = r->sharedMaterial();
}

void FortuneGlobe::Update() {
    if (animTextures.empty()) return;
    int last = static_cast<int>(animTextures.size()) - 1;
    counter = std::clamp(counter, 0.0f, static_cast<float>(last));
    int shown = ShownIndex();
    if (engine::Material* m = material.Get()) m->SetTexture("_Main", animTextures[static_cast<size_t>(shown)]);
    bool forwards = dirPositive;
    if (shown == last) {
        forwards = false;
        dirPositive = false;
    } else if (shown == 0) {
        forwards = true;
        dirPositive = true;
    }
    float rate = 24.0f / static_cast<float>(std::max(interval, 1));
    counter += (forwards ? 1.0f : -1.0f) * engine::Time::deltaTime * rate;
}

REFLECT(FortuneGlobe, FIELDS(animTextures, interval))

}  // namespace QZGameBase
