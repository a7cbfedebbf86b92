#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/device/PlatformTask.h"

namespace engine {

// One creative of the publisher's other games, shown square.
struct PromoCreative {
    std::string id;
    std::string assetUrl;  // what the video player stand-in "plays"
    bool isVideo = true;
    std::string storeUrl;  // opened when the square is clicked
};

// The cross-promotion source. By default it has one placeholder square; tests and runs may set
// another or none. Needs a running World.
class CrossPromotion {
public:
    static std::optional<PromoCreative> GetSquare();
    static void SetSquare(std::optional<PromoCreative> creative);

    // Records the click and opens the creative's store page; completes a frame later.
    static PlatformTask<bool> Click(const PromoCreative& creative);
    static const std::vector<std::string>& Clicks();  // creative ids, in order
};

}  // namespace engine
