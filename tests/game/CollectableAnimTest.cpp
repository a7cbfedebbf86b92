/*
 * Plays bursts of flying icons and single icon flights in small scenes and checks how many icons
 * fly, when they arrive and what is paid on arrival. The scenes are written as JSON text and
 * loaded through a temporary file. BurstFixture loads the burst scene, and Heard counts how often
 * an event is raised while it lives. Tests start a flight by a direct call or an event, step the
 * game, and then compare the event counts, the stored totals and the icons left in the scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CollectableUIAnim.h"
#include "game/ui/UICollectableSocial.h"
#include "tests/support/Sim.h"

namespace collectable_test {

using engine::Boxed;
using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

// Listens from construction to destruction, so the count covers just the events raised in its
// scope.
struct Heard {
    int count = 0;
    // Must stay declared before listener, as members are initialised in declaration order.
    EventName name;
    Events::Listener listener;
    explicit Heard(EventName n)
        : name(n), listener(Events::Listener::FromFunction([this](const Boxed&) { ++count; }, "heard")) {
        Events::AddEvent(name, listener);
    }
    ~Heard() { Events::RemoveEvent(name, listener); }
    // The listener's callback holds the address of this object, so a copy would carry a callback
    // that counts into the original.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
};

bool LoadScene(sim::Sim& game, const std::string& json) {
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's file.
    const auto file = std::filesystem::temp_directory_path() / ("mia-collectable-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is closed at the end of this statement, so the text is fully written
    // before the scene is loaded.
    std::ofstream(file) << json;
    std::string error;
    bool ok = game.LoadSceneNow(file.string(), &error);
    std::filesystem::remove(file);
    EXPECT_TRUE(ok) << error;
    return ok;
}

// A burst box with two icon kinds, each flying to its own counter.
const char* kBurstScene = R"({"objects": [
    {"id": "Canvas", "children": [
        {"id": "Coin", "active": false, "components": [{"type": "Image"}]},
        {"id": "Gem", "active": false, "components": [{"type": "Image"}]},
        {"id": "Start", "transform": {"position": [0, 0, 0]}},
        {"id": "CoinCounter", "transform": {"position": [300, 900, 0]}},
        {"id": "GemCounter", "transform": {"position": [-300, 900, 0]}},
        {"id": "Icons"},
        {"id": "Burst", "components": [{"type": "UICollectableSocial",
            "img": ["Canvas/Coin", "Canvas/Gem"], "targetPoints": ["Canvas/CoinCounter", "Canvas/GemCounter"],
            "beginPoints": ["Canvas/Start"], "parent": "Canvas/Icons", "targetScale": 0.5}]}]}]})";

// If the scene does not load, burst stays null. A constructor cannot use the ASSERT macros, so
// each test checks the pointer before it goes on.
struct BurstFixture {
    sim::Sim game;
    UICollectableSocial* burst = nullptr;
    engine::Transform* icons = nullptr;
    BurstFixture() {
        if (!LoadScene(game, kBurstScene)) return;
        burst = Object::Find("Burst")->GetComponent<UICollectableSocial>();
        icons = &Object::Find("Icons")->transform();
        game.Step();
    }
    int ActiveIcons() const {
        int n = 0;
        // Skips icons that are hidden after arrival and those already marked for destruction but
        // still in the list.
        for (engine::Transform* c : icons->children())
            if (c->gameObject().activeSelf() && !c->gameObject().isDestroying()) ++n;
        return n;
    }
};

TEST(CollectableAnimTest, EveryArrivingIconCollectsOneCoin) {
    struct Case {
        float val;
        int icons;
    };
    // One icon for each full tenth of the value: 0.55 gives 5 and 0.09 gives 0, so it is cut down
    // and not rounded. A negative value gives none.
    const Case cases[] = {{0.55f, 5}, {0.09f, 0}, {1.0f, 10}, {-0.3f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        BurstFixture f;
        ASSERT_TRUE(f.burst);
        GameLoop::SetCoin(10);
        // Declared after the fixture, so the listeners are removed before the game is torn down.
        Heard earned(EventName::CoinEarned), collected(EventName::CoinCollected);
        f.burst->Run(c.val);
        EXPECT_EQ(static_cast<int>(f.burst->imgList.size()), c.icons);
        EXPECT_EQ(f.ActiveIcons(), c.icons);
        f.game.StepSeconds(0.25);
        EXPECT_EQ(collected.count, 0) << "still bursting out";
        if (c.icons > 0) {
            float scale = f.icons->GetChild(0)->localScale.x;
            EXPECT_NEAR(scale, 1.0f, 0.1f) << "popped up to the begin scale";
        }
        // By 1.75 s after the start every icon has to have landed. Each one raises both events and
        // adds one coin, so 5 icons take the total from 10 to 15.
        f.game.StepSeconds(1.5);
        EXPECT_EQ(earned.count, c.icons);
        EXPECT_EQ(collected.count, c.icons);
        EXPECT_EQ(GameLoop::Coin(), 10 + c.icons);
        EXPECT_EQ(f.ActiveIcons(), 0) << "arrived icons hide";
        // Arrived icons are hidden but not destroyed, so the list can still be used to read where
        // they stopped.
        for (auto& icon : f.burst->imgList) {
            ASSERT_TRUE(icon);
            glm::vec3 p = icon->transform().position();
            bool atCoin = glm::length(p - glm::vec3(300, 900, 0)) < 1e-2f;
            bool atGem = glm::length(glm::vec2(p) - glm::vec2(-300, 900)) < 1e-2f;
            // Either counter is accepted, as the test does not fix which kind of icon was picked.
            EXPECT_TRUE(atCoin || atGem) << p.x << "," << p.y;
            EXPECT_NEAR(icon->transform().localScale.x, 0.5f, 1e-3f);
        }
    }
}

TEST(CollectableAnimTest, ANewBurstThrowsAwayTheOneInFlight) {
    BurstFixture f;
    ASSERT_TRUE(f.burst);
    Heard collected(EventName::CoinCollected);
    f.burst->Run(0.5f);
    f.game.StepSeconds(0.5);  // the first icons are flying to their counters
    ASSERT_EQ(collected.count, 0);
    f.burst->Run(0.3f);
    // Destroyed icons stay in the child list until a frame has passed, so the count is taken after
    // a step.
    f.game.Step();
    EXPECT_EQ(f.icons->childCount(), 3) << "the first burst's icons are destroyed";
    f.game.StepSeconds(1.5);
    // If the first burst still paid, its 5 icons would bring this to 8.
    EXPECT_EQ(collected.count, 3) << "only the second burst pays";
}

TEST(CollectableAnimTest, AnInactiveBurstDoesNothing) {
    BurstFixture f;
    ASSERT_TRUE(f.burst);
    Heard collected(EventName::CoinCollected);
    f.burst->Run(0.3f);
    f.burst->gameObject().SetActive(false);
    f.burst->Run(0.5f);
    EXPECT_EQ(f.burst->imgList.size(), 3u) << "the earlier burst is left alone";
    f.game.StepSeconds(1.5);
    // Switching the object off stops new bursts, but the three icons in flight still arrive and
    // pay.
    EXPECT_EQ(collected.count, 3);
}

TEST(CollectableAnimTest, TheOtherCurrencyPassesItsAmountOn) {
    BurstFixture f;
    ASSERT_TRUE(f.burst);
    GameLoop::SetOtherCurrency(0);
    int payload = 0;
    // The callback writes to a local by reference, so the listener has to be removed before the
    // test returns.
    auto listener = Events::Listener::FromFunction([&](const Boxed& b) { payload = b.AsInt(); }, "payload");
    Events::AddEvent(EventName::OtherCurrencyCollected, listener);
    f.burst->AddOther(7);
    Events::RemoveEvent(EventName::OtherCurrencyCollected, listener);
    EXPECT_EQ(payload, 7);
    EXPECT_EQ(GameLoop::OtherCurrency(), 1) << "one collected whatever the amount";
}

// The template is inactive, so a copy starts hidden too. The playOn list names the events that
// start a flight; CoinSpent is left out so the test can show that it does nothing.
const char* kFlyScene = R"({"objects": [
    {"id": "Main", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"id": "Canvas", "children": [
        {"id": "Heart", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"id": "Counter", "transform": {"position": [50, 80, 0], "scale": [2, 2, 2]}},
        {"id": "Fly", "components": [{"type": "CollectableUIAnim", "source": "Canvas/Heart",
            "target": "Canvas/Counter", "beginScale": [0.5, 0.5, 0.5], "playOn": ["CoinEarned", "LevelEnd"]}]}]}]})";

TEST(CollectableAnimTest, EachListedEventFliesOneCopyFromTheWorldPointToTheTarget) {
    sim::Sim game;
    ASSERT_TRUE(LoadScene(game, kFlyScene));
    game.Step();
    auto* fly = Object::Find("Fly")->GetComponent<CollectableUIAnim>();
    engine::Transform& root = fly->transform();
    Events::InvokeEvent(EventName::CoinEarned);
    Events::InvokeEvent(EventName::LevelEnd);
    Events::InvokeEvent(EventName::CoinSpent);  // not listed
    ASSERT_EQ(root.childCount(), 2);
    Object& copy = root.GetChild(0)->gameObject();
    auto* rect = copy.GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    // The events carry no position, and the copy is expected to start where the camera sees the
    // world origin.
    glm::vec3 v = engine::Camera::main()->WorldToViewportPoint(glm::vec3(0.0f));
    EXPECT_NEAR(rect->anchorMin.x, v.x, 1e-4f);
    EXPECT_NEAR(rect->anchorMax.y, v.y, 1e-4f);
    EXPECT_NEAR(copy.transform().localScale.x, 0.5f, 1e-4f);
    // The checks fall at 0.15, 0.25, 0.6 and 0.8 s: hidden, visible, still flying, gone. The
    // reference to the copy must not be used after the last step, which destroys it.
    game.StepSeconds(0.15);
    EXPECT_FALSE(copy.activeSelf()) << "hidden like its template until the delay ends";
    game.StepSeconds(0.1);
    EXPECT_TRUE(copy.activeSelf());
    game.StepSeconds(0.35);
    EXPECT_EQ(root.childCount(), 2) << "still on its way";
    game.StepSeconds(0.2);
    EXPECT_EQ(root.childCount(), 0) << "destroyed on arrival";

    fly->gameObject().SetActive(false);
    Events::InvokeEvent(EventName::CoinEarned);
    EXPECT_EQ(root.childCount(), 0) << "a disabled flyer listens no more";
}

}  // namespace collectable_test
