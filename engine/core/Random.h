#pragma once
#include <cstdint>

namespace engine {

// The one seedable generator behind every random choice, so every run can be replayed.
struct Random {
    static void Seed(uint32_t seed);
    static uint32_t CurrentSeed();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // min when max <= min
    static float value();                                   // [0, 1]
    static uint32_t Next();
};

}  // namespace engine
