/*
 * Draws its numbers from one shared Mersenne Twister, so the seed and the order of calls together
 * fix the sequence; a process reset seeds it with 0 again.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/ProcessStatics.h"

namespace engine {

namespace {
struct RandomState {
    uint32_t seed = 0;
    std::mt19937 gen{0};
};
RandomState& State() {
    static RandomState s;
    return s;
}
const bool reset = ProcessStatics::Register([] { Random::Seed(0); });
}  // namespace

void Random::Seed(uint32_t seed) {
    State().seed = seed;
    State().gen.seed(seed);
}
uint32_t Random::CurrentSeed() { return State().seed; }
uint32_t Random::Next() { return static_cast<uint32_t>(State().gen()); }

// Dividing by 2^32 - 1 makes the largest draw give exactly 1.
float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of two ints can exceed int. Range(5, 8) has span 3, so a draw
    // of 10 gives 5 + 10 % 3 = 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

}  // namespace engine
