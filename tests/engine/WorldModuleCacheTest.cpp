#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

// Each facility type remembers the world it was last asked of; it must never hand one world's
// facility to another, even one built where the last one stood, nor one that is being torn down.
namespace modulecache {
namespace {

struct Counter : engine::WorldModule {
    int value = 0;
};

struct Watcher : engine::WorldModule {
    std::vector<int>* seen = nullptr;
    ~Watcher() override {
        // A facility that asks for another while the world tears down gets that world's own.
        if (seen) seen->push_back(engine::World::Current().Module<Counter>().value);
    }
};

TEST(WorldModuleCache, FollowsTheWorldItIsAskedOf) {
    {
        auto first = std::make_unique<engine::World>();
        first->Module<Counter>().value = 7;
        EXPECT_EQ(first->Module<Counter>().value, 7);
        // Another world alive at once has its own.
        auto second = std::make_unique<engine::World>();
        EXPECT_EQ(second->Module<Counter>().value, 0);
        second->Module<Counter>().value = 3;
        EXPECT_EQ(first->Module<Counter>().value, 7);
        EXPECT_EQ(second->Module<Counter>().value, 3);
    }
    // Worlds made and dropped in turn (often at the same address) each start with a fresh one.
    for (int i = 0; i < 4; ++i) {
        auto world = std::make_unique<engine::World>();
        EXPECT_EQ(world->Module<Counter>().value, 0) << "world " << i;
        world->Module<Counter>().value = 10 + i;
        EXPECT_EQ(world->Module<Counter>().value, 10 + i);
    }
}

TEST(WorldModuleCache, TeardownAsksTheWorldItself) {
    std::vector<int> seen;
    {
        engine::World world;
        world.Module<Counter>().value = 5;
        world.Module<Watcher>().seen = &seen;
    }
    // Facilities go in reverse order, so the counter is still there when the watcher goes.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 5);
    engine::World next;
    EXPECT_EQ(next.Module<Counter>().value, 0);
}

}  // namespace
}  // namespace modulecache
