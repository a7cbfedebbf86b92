#include "services/CrossPromo/CrossPromoConfigNode.h"

namespace Palvane {

void CrossPromoConfigNode::Read(const engine::Json& node) {
    auto it = node.find("afterClickAction");
    if (it != node.end() && !it->is_null()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 2) {
            hasAfterClickAction = true;
            afterClickAction = static_cast<AfterClickAction>(it->get<int>());
        } else {
            LogBadField("afterClickAction", "expected 0 (stay), 1 (show the next creative) or 2 (hide)");
        }
    }
    Field(node, "embeddedSquarePlacement", embeddedSquarePlacement);
}

}  // namespace Palvane
