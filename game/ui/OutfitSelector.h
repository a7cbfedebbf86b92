#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
class Transform;
class ParticleSystem;
class Image;
}  // namespace engine

// Dresses the character in one of the fifteen outfit sets; the choice is saved under "outfit".
class OutfitSelector : public QZGameBase::ScriptBase {
public:
    static constexpr int SetCount = 15;
    using ObjectList = std::vector<engine::Ref<engine::Object>>;

    engine::Ref<engine::Transform> outfitParent;
    ObjectList set1, set2, set3, set4, set5, set6, set7, set8, set9, set10Halloween, set11Halloween, set12Xmas,
        set13Xmas, set14Winter, set15Winter;
    engine::Ref<engine::ParticleSystem> outfitChangeParticle;
    bool useCurrentAsDefault = false;
    int defaultIndex = 0;

    void Start() override;
    void SetOutfit(int index);
    // The set shown for an index; null outside 0..14.
    const ObjectList* SetFor(int index) const;

private:
    engine::Routine StopParticleLater();
};

// An image showing the picture of the saved outfit.
class CustomOutfitUI : public engine::Component {
public:
    std::vector<std::string> outfits;  // pictures by outfit index

    void Start() override;
};
