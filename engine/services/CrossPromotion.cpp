/*
 * Holds the square creative and the record of clicks in the current World. A click is recorded and
 * its page opened immediately, while the returned task completes from the platform queue.
 */
#include "engine/services/CrossPromotion.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/PlatformQueue.h"

namespace engine {

namespace {
struct PromoState : WorldModule {
    std::optional<PromoCreative> square = PromoCreative{"promo_square", "promo_square.mp4", true, "https://example.com/store/promo"};
    std::vector<std::string> clicks;
};
PromoState& State() { return World::Current().Module<PromoState>(); }
}  // namespace

std::optional<PromoCreative> CrossPromotion::GetSquare() { return State().square; }
void CrossPromotion::SetSquare(std::optional<PromoCreative> creative) { State().square = std::move(creative); }

PlatformTask<bool> CrossPromotion::Click(const PromoCreative& creative) {
    State().clicks.push_back(creative.id);
    // A creative without a store page still counts as clicked, and its task still completes with
    // true.
    if (!creative.storeUrl.empty()) Device::OpenUrl(creative.storeUrl);
    PlatformTask<bool> task;
    // `mutable` lets the lambda call Complete on its own copy of the task.
    PlatformQueue::Later([task]() mutable { task.Complete(true); });
    return task;
}

const std::vector<std::string>& CrossPromotion::Clicks() { return State().clicks; }

}  // namespace engine
