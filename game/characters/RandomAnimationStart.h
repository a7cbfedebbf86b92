#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace QZGameBase {

// Starts a crowd member's animation at a random point, so a crowd does not move in step.
class RandomAnimationStart : public engine::Component {
public:
    bool useAnimation = false;
    std::vector<std::string> beginAnims;
    std::vector<std::string> setBools;
    std::vector<std::string> randomFloats;

    void Start() override;
    void Clap();

private:
    engine::Routine ClapLater();
};

}  // namespace QZGameBase
