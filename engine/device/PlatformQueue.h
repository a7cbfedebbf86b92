#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// Answers of the platform stand-ins (ad events, fetched settings, finished review flows) are
// delivered here, at the input pass of a later frame: never inside the call that asked, so game
// code sees them as a real platform delivers them, on the main thread a frame or more later.
class PlatformQueue : public WorldModule {
public:
    PlatformQueue();
    ~PlatformQueue() override;

    // Runs `fn` at the first frame after this one whose unscaled clock has reached now + delay.
    // Needs a running World.
    static void Later(std::function<void()> fn, double unscaledDelay = 0);

private:
    struct Pending {
        double due;
        int queuedFrame;
        uint64_t order;
        std::function<void()> fn;
    };
    void Deliver();

    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    int hook_ = 0;
};

}  // namespace engine
