/*
 * Checks an object pool that hands out, takes back, caps and destroys elements, and a queue that
 * can also remove from its middle. The pool tests follow the active and idle counts through each
 * step, since Count is the sum of the two. One of them uses engine objects, to show what happens
 * when an idle element is destroyed behind the pool's back.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "services/Palvane/ManagedQueue.h"
#include "services/Palvane/ObjectPool.h"

namespace {

using Palvane::ManagedQueue::ManagedQueue;
using Palvane::ObjectPool::ObjectPool;

// A pool of numbered elements that writes down what it does to them.
struct Journal {
    int next = 0;
    std::vector<std::string> lines;
    // The callbacks capture this journal, so it must outlive the pool and stay at the same
    // address. Elements are numbered from 1 because the counter is raised before it is returned.
    ObjectPool<int> Pool() {
        return ObjectPool<int>([this] { return ++next; }, [this](int& e) { lines.push_back("destroy " + std::to_string(e)); },
                               [this](int& e) { lines.push_back("reset " + std::to_string(e)); });
    }
};

TEST(PoolTest, CountsStayTrueThroughTheCapAClearAndDoubleReleases) {
    Journal j;
    ObjectPool<int> pool = j.Pool();
    // Limits the idle elements, not the ones handed out: three can be active at once, but only two
    // are kept on return.
    pool.MaximumInactiveElements = 2;
    int a = pool.Get(), b = pool.Get(), c = pool.Get();
    EXPECT_EQ(pool.Active(), 3);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);  // over the cap: reset, then destroyed
    pool.Release(c);  // released twice: nothing more happens
    EXPECT_EQ(j.lines, (std::vector<std::string>{"reset 1", "reset 2", "reset 3", "destroy 3"}));
    EXPECT_EQ(pool.Inactive(), 2);
    EXPECT_EQ(pool.Active(), 0);
    EXPECT_EQ(pool.Count(), 2);

    // Last released first out.
    EXPECT_EQ(pool.Get(), 2);
    // Takes element 1, the last idle one, so the next Get has to create element 4.
    int held = pool.Get();
    pool.Release(pool.Get());  // a new one, back on the stack
    pool.Clear();  // destroys the idle one; the held ones stay counted
    EXPECT_EQ(pool.Active(), 2);
    EXPECT_EQ(pool.Inactive(), 0);
    pool.Release(held);
    // Elements are matched by value, so a plain 2 gives back the element obtained above.
    pool.Release(2);
    EXPECT_EQ(pool.Active(), 0);
    EXPECT_EQ(pool.Inactive(), 2);

    // The last argument fills the pool up front. All three idle elements equal 7 and still count
    // separately.
    ObjectPool<int> filled([] { return 7; }, nullptr, 3u);
    EXPECT_EQ(filled.Inactive(), 3);
    EXPECT_EQ(filled.Count(), 3);
}

TEST(PoolTest, AnObjectDestroyedWhileIdleIsSkipped) {
    engine::World world;
    int made = 0;
    ObjectPool<engine::Ref<engine::Object>> pool(
        [&] { return engine::Ref<engine::Object>(engine::Object::Create("pooled" + std::to_string(++made))); },
        [](engine::Ref<engine::Object>& o) {
            // The reference may already be empty if the object was destroyed elsewhere, so it is
            // tested before use.
            if (o) engine::Object::Destroy(o.Get());
        });
    auto first = pool.Get();
    auto second = pool.Get();
    pool.Release(second);
    pool.Release(first);
    // "first" was released last and is next in line. Destroying it at once makes the following Get
    // discard it and return "second", and the dead element leaves the count.
    engine::World::Current().DestroyImmediate(first.Get());  // destroyed elsewhere while idle
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Count(), 1);
    // Nothing idle remains, so the factory runs a third time.
    auto fresh = pool.Get();
    EXPECT_EQ(fresh->name, "pooled3");
    EXPECT_EQ(pool.Count(), 2);
}

TEST(PoolTest, QueueRemovesAnyElementInOrder) {
    ManagedQueue<int> q;
    for (int v : {1, 2, 3, 2, 4}) q.Enqueue(v);
    EXPECT_TRUE(q.Remove(2));  // the first occurrence only
    EXPECT_EQ(std::vector<int>(q.begin(), q.end()), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_FALSE(q.Remove(9));
    EXPECT_EQ(q.Dequeue(), 1);
    EXPECT_EQ(q.Peek(), 3);

    struct Case {
        const char* name;
        std::function<bool(int)> match;
        std::vector<int> left;
    };
    // The queue holds 3, 2, 4 at this point. The cases work on copies, so one case's removals do
    // not affect the next.
    const Case cases[] = {
        {"every element matches", [](int) { return true; }, {}},
        {"none matches", [](int) { return false; }, {3, 2, 4}},
        {"some match", [](int v) { return v % 2 == 0; }, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagedQueue<int> copy;
        for (int v : q) copy.Enqueue(v);
        copy.RemoveAllMatching(c.match);
        EXPECT_EQ(std::vector<int>(copy.begin(), copy.end()), c.left);
        EXPECT_EQ(copy.Count(), static_cast<int>(c.left.size()));
    }
    // An emptied queue reports misuse by throwing from both Dequeue and Peek, not by returning a
    // default value.
    q.Clear();
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
    EXPECT_THROW(q.Peek(), std::out_of_range);
}

}  // namespace
