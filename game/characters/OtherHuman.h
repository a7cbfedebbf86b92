#pragma once
#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"

namespace QZGameBase {

// A bystander by the runway: hearts or stars over the head, and a turn in disbelief to the heroine.
class OtherHuman : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> heartPfx;
    engine::Ref<engine::ParticleSystem> starPfx;

    void HeartPFXPlay(float delay = 0);
    void StarPFXPlay();
    void Disbelief();

private:
    engine::Routine HeartsAfter(float delay);
    engine::Routine DisbeliefRoutine();
};

}  // namespace QZGameBase
