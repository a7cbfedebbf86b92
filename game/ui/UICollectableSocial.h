#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Bursts small icons out of the start points and flies each into its counter; every icon that
// arrives is one collected coin.
class UICollectableSocial : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> img;             // icon templates
    std::vector<engine::Ref<engine::Transform>> targetPoints;  // one per template
    std::vector<engine::Ref<engine::Transform>> beginPoints;
    engine::Ref<engine::Transform> parent;
    float beginScale = 1.0f;
    float targetScale = 1.0f;

    std::vector<engine::Ref<engine::Object>> imgList;  // the icons of the last burst

    void Start() override;

    // val × 10 icons (rounded down); a new burst throws away the icons still in flight.
    void Run(float val);
    void AddCoin(int amount);
    void AddOther(int amount);

private:
    void ClearBurst();
    void Launch(int i);
    void FlyToTarget(engine::Object& icon, int i, int k);
};
