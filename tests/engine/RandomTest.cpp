/*
 * Checks that the seed alone decides the sequence of draws, that a new world starts again from
 * seed zero, and where integer and float ranges end. Each test creates a world before it draws.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Random;

// A mix of every kind of draw, as a level would make them.
std::vector<float> Draws() {
    // 20 rounds of three draws give 60 numbers; ints are stored as floats so that one comparison
    // covers all kinds.
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(static_cast<float>(Random::Range(0, 100)));
        out.push_back(Random::value());
    }
    return out;
}

TEST(RandomTest, ASeedReplaysTheSameDraws) {
    engine::World w;
    Random::Seed(1234);
    EXPECT_EQ(Random::CurrentSeed(), 1234u);
    const std::vector<float> first = Draws();
    Random::Seed(1234);
    EXPECT_EQ(Draws(), first);
    Random::Seed(1235);
    EXPECT_NE(Draws(), first);
}

TEST(RandomTest, ANewWorldStartsFromSeedZero) {
    std::vector<float> fromWorld;
    {
        engine::World w;
        // Moves both the seed and the position away from the start, so anything carried into the
        // next world would show.
        Random::Seed(99);
        (void)Draws();
    }
    engine::World w;
    EXPECT_EQ(Random::CurrentSeed(), 0u);
    fromWorld = Draws();
    Random::Seed(0);
    EXPECT_EQ(Draws(), fromWorld);
}

TEST(RandomTest, IntRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    engine::World w;
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 4}, Case{-3, 2}, Case{7, 8}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // With at most five values per range, 2000 draws practically cannot miss one.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value in range comes up";
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max - 1);
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

}  // namespace
