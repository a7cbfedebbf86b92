#pragma once
#include <string>
#include <string_view>

#include "services/Core/ConfigNode.h"

namespace Palvane {

// What a square does once a click has been handled.
enum class AfterClickAction { Stay = 0, ShowNext = 1, Hide = 2 };

// data/config/CrossPromo.json
class CrossPromoConfigNode : public ConfigNode {
public:
    static constexpr std::string_view NodeKey = "CrossPromo";

    bool hasAfterClickAction = false;  // unset: show the next creative
    AfterClickAction afterClickAction = AfterClickAction::ShowNext;
    std::string embeddedSquarePlacement = "square";

    void Read(const engine::Json& node) override;
};

}  // namespace Palvane
