#include "services/CrossPromo/CrossPromoService.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/CrossPromoConfigNode.h"

namespace Palvane {

namespace {

const bool registered = Core::AddServiceFactory<CrossPromoService>([] { return std::make_shared<CrossPromoService>(); });

// Work handed to the main thread from elsewhere, and clicks waiting for their answer.
struct Dispatch {
    std::mutex mutex;
    std::thread::id mainThread;
    std::vector<std::function<void()>> queued;
};
Dispatch& TheDispatch() {
    static Dispatch dispatch;
    return dispatch;
}

class CrossPromoDispatch : public engine::WorldModule {
public:
    CrossPromoDispatch() {
        {
            std::lock_guard lock(TheDispatch().mutex);
            TheDispatch().mainThread = std::this_thread::get_id();
        }
        world_ = &engine::World::Current();
        hook_ = world_->AddHook(engine::Phase::Input, [this] { Drain(); });
    }
    ~CrossPromoDispatch() override { world_->RemoveHook(hook_); }

    struct Waiting {
        engine::PlatformTask<bool> task;
        std::function<void()> then;
    };
    std::vector<Waiting> waiting;

private:
    void Drain() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(TheDispatch().mutex);
            work.swap(TheDispatch().queued);
        }
        for (auto& fn : work) engine::World::Guard(nullptr, "cross-promotion", fn);

        std::vector<Waiting> done;
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (it->task.IsCompleted()) {
                done.push_back(std::move(*it));
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& w : done) engine::World::Guard(nullptr, "cross-promotion click", w.then);
    }

    engine::World* world_ = nullptr;
    int hook_ = 0;
};

CrossPromoDispatch& Module() { return engine::World::Current().Module<CrossPromoDispatch>(); }

}  // namespace

CrossPromoService::CrossPromoService() {
    if (engine::World::CurrentOrNull()) Module();
}

std::shared_ptr<EmbeddedSquare> CrossPromoService::GetAd(CrossPromoAdUnit unit) {
    Module();
    const auto node = Core::Config().GetDeserializedPropertyTree<CrossPromoConfigNode>();
    switch (unit) {
        case CrossPromoAdUnit::EmbeddedSquare: {
            std::optional<engine::PromoCreative> creative = engine::CrossPromotion::GetSquare();
            if (!creative) return nullptr;
            return std::make_shared<EmbeddedSquare>(std::move(*creative), node.embeddedSquarePlacement);
        }
    }
    return nullptr;
}

void CrossPromoService::RunOnMainThread(std::function<void()> fn) {
    {
        std::lock_guard lock(TheDispatch().mutex);
        if (TheDispatch().mainThread != std::this_thread::get_id()) {
            TheDispatch().queued.push_back(std::move(fn));
            return;
        }
    }
    fn();
}

engine::PlatformTask<bool> CrossPromoService::HandleClick(const engine::PromoCreative& creative) {
    return engine::CrossPromotion::Click(creative);
}

void CrossPromoService::WhenDone(engine::PlatformTask<bool> task, std::function<void()> then) {
    Module().waiting.push_back({std::move(task), std::move(then)});
}

}  // namespace Palvane
