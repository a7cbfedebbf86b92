/*
 * Checks the list, dependency-sorting, component-search and string-splitting helpers, mostly at
 * their edges: empty input, indices out of range, duplicates and cycles. The tests are independent
 * of one another, and those that need engine objects or the engine's random source create their
 * own World first. Random results are checked by seed and tolerance or by content, not by an exact
 * order.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "services/Palvane/ExtensionMethods.h"
#include "services/Palvane/StringExtensions.h"

namespace {

namespace ext = Palvane::ExtensionMethods;
namespace str = BriskExtension::StringExtensions;

// Carries no data; its presence on an object is what the component search looks for.
class Marker : public engine::Component {};

TEST(HelpersTest, ShuffleKeepsOneElementAndSwapsTwoAboutHalfTheTime) {
    engine::World world;
    // Shuffle without a generator draws from the engine's random source, so the seed makes the
    // swap count below repeatable.
    engine::Random::Seed(1234);
    std::vector<int> one{7};
    ext::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    int swapped = 0;
    constexpr int kRuns = 4000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> two{1, 2};
        ext::Shuffle(two);
        if (two[0] == 2) ++swapped;
    }
    // Of 4000 runs about 2000 should swap; the tolerance of 200 accepts 1800 to 2200.
    EXPECT_NEAR(swapped, kRuns / 2, kRuns / 20);

    std::mt19937 gen(99);
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    ext::Shuffle(many, gen);
    // Sorting a copy shows that the shuffle neither lost nor duplicated an element; the shuffled
    // order itself is left unchecked.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // An empty list yields a default value, 0 for int, instead of an error.
    EXPECT_EQ(ext::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ext::PickRandom(std::vector<int>{5}, gen), 5);
}

TEST(HelpersTest, SmallListOperationsHandleTheirEdges) {
    std::vector<std::string> list{"a", "b", "c"};
    ext::Swap(list, 0, 2);
    ext::Swap(list, 0, 3);  // outside: nothing
    ext::Swap(list, -1, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(ext::Last(list), "a");
    EXPECT_EQ(ext::Last(std::vector<std::string>{}), "");
    // The element type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(ext::Last<std::string>(nullptr), "");

    struct Item {
        int key;
        char tag;
    };
    // The first item of a key wins: 'c' repeats key 1 and is dropped, leaving "abd".
    auto distinct = ext::DistinctBy(std::vector<Item>{{1, 'a'}, {2, 'b'}, {1, 'c'}, {3, 'd'}}, [](const Item& i) { return i.key; });
    std::string tags;
    for (auto& i : distinct) tags += i.tag;
    EXPECT_EQ(tags, "abd");
    EXPECT_EQ(ext::Yield(4), std::vector<int>{4});
}

TEST(HelpersTest, TopologicalSortOrdersDependenciesAndReportsACycle) {
    std::map<std::string, std::vector<std::string>> deps{{"A", {"B"}}, {"B", {"C"}}, {"C", {}}, {"D", {"C"}}};
    // Captures the map by reference, so reassigning deps further down changes the answers of this
    // same function.
    auto of = [&](const std::string& s) { return deps[s]; };
    // A leads to B and B to C, so C, B, A come out first. D also needs C, which is already placed,
    // so D alone follows.
    EXPECT_EQ(ext::TopologicalSort(std::vector<std::string>{"A", "D"}, of, true),
              (std::vector<std::string>{"C", "B", "A", "D"}));

    deps = {{"A", {"B"}}, {"B", {"A"}}};
    try {
        ext::TopologicalSort(std::vector<std::string>{"A", "B"}, of, true);
        ADD_FAILURE() << "a cycle must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cyclic dependency found on item 'A'");
    }
    // With the flag off the way back to A is ignored: B is finished while A is still open, giving
    // B, then A.
    EXPECT_EQ(ext::TopologicalSort(std::vector<std::string>{"A", "B"}, of, false), (std::vector<std::string>{"B", "A"}));
}

TEST(HelpersTest, FirstComponentsStopAtTheNearestCarrierInChildOrder) {
    engine::World world;
    engine::Object* root = engine::Object::Create("root");
    auto child = [](engine::Object* parent, const char* name, bool marked) {
        engine::Object* o = engine::Object::Create(name, &parent->transform());
        if (marked) o->AddComponent<Marker>();
        return o;
    };
    engine::Object* a = child(root, "a", true);
    child(a, "a1", true);  // below a carrier: not taken
    engine::Object* b = child(root, "b", false);
    engine::Object* b1 = child(b, "b1", true);
    engine::Object* b2 = child(b, "b2", false);
    engine::Object* b21 = child(b2, "b21", true);
    engine::Object* c = child(root, "c", true);

    std::vector<std::string> names;
    // The search stops at "a" and so misses "a1". "b" has no marker, so its children are searched:
    // "b1" is taken, and "b2" is passed through to reach "b21" before "c".
    for (Marker* m : ext::GetFirstComponents<Marker>(root->transform())) names.push_back(m->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b1", "b21", "c"}));
    (void)b1;
    (void)b21;
    (void)c;
}

TEST(HelpersTest, SplittingKeepsOrDropsEmptyParts) {
    struct Case {
        const char* text;
        std::vector<std::string> withoutEmpty, keepingEmpty;
    };
    // Separators at the ends count as bordering an empty part: ",a," keeps three parts or drops to
    // one. Empty text is one empty part when they are kept and none otherwise.
    const Case cases[] = {
        {"a,,b", {"a", "b"}, {"a", "", "b"}},
        {",a,", {"a"}, {"", "a", ""}},
        {"", {}, {""}},
        {"abc", {"abc"}, {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str::SplitWithoutEmpty(c.text, ','), c.withoutEmpty);
        EXPECT_EQ(str::Split(c.text, ","), c.keepingEmpty);
    }
    EXPECT_EQ(str::Split("k=>v=>w", "=>"), (std::vector<std::string>{"k", "v", "w"}));
    // The limit counts parts, and the last one keeps the rest unsplit. A limit above the number of
    // parts, as in the next check, adds nothing.
    EXPECT_EQ(str::Split("a:b:c:d", ':', 2), (std::vector<std::string>{"a", "b:c:d"}));
    EXPECT_EQ(str::Split("a:b", ':', 5), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
