#pragma once
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

#include "services/CrossPromo/EmbeddedSquare.h"

namespace Palvane {

// The kinds of cross-promotion ad the service hands out.
enum class CrossPromoAdUnit { EmbeddedSquare };

template <class T>
struct CrossPromoUnitOf;
template <>
struct CrossPromoUnitOf<EmbeddedSquare> {
    static constexpr CrossPromoAdUnit unit = CrossPromoAdUnit::EmbeddedSquare;
};

// Hands out cross-promotion ads of the publisher's other games.
class CrossPromoService {
public:
    CrossPromoService();
    virtual ~CrossPromoService() = default;

    // The ad for T's unit and its configured placement; null when no creative is available.
    template <class T>
    std::shared_ptr<T> GetAd() {
        return std::static_pointer_cast<T>(GetAd(CrossPromoUnitOf<T>::unit));
    }
    std::shared_ptr<EmbeddedSquare> GetAd(CrossPromoAdUnit unit);

    // Runs `fn` now on the main thread, else at the start of the main thread's next frame.
    static void RunOnMainThread(std::function<void()> fn);
    // The click is recorded and the promoted game's store page opened; completes later.
    static engine::PlatformTask<bool> HandleClick(const engine::PromoCreative& creative);
    // Calls `then` on the main thread once `task` has completed.
    static void WhenDone(engine::PlatformTask<bool> task, std::function<void()> then);
};

}  // namespace Palvane
