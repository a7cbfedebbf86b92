/*
 * Checks the small labels and gauges of the interface against the stored game values: level,
 * currencies, energy, run progress, the start hint and the end scene. Most tests set a value in
 * the store, build a component, raise an event and read back the text or the transform. Make
 * builds a component on an inactive object so that it wakes with its settings in place, and
 * ProgressTest does the same for the progress bar. The store and the remote settings are static,
 * so each test sets the values it depends on before it needs them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/EndScene.h"
#include "game/ui/EnergyUI.h"
#include "game/ui/HideTapTo.h"
#include "game/ui/LevelText.h"
#include "game/ui/MoneyText.h"
#include "game/ui/OtherCurrencyText.h"
#include "game/ui/UIProgress.h"
#include "tests/support/Sim.h"

namespace counter_test {

using engine::Boxed;
using QZGameBase::EventName;
using QZGameBase::Events;

// A component on a new object with a text, set up by `setup` before it wakes.
template <class T, class F>
T* Make(const std::string& name, F&& setup) {
    engine::Object* o = engine::Object::Create(name);
    // If the object were active, the component would wake inside AddComponent, before setup had
    // given it its values.
    o->SetActive(false);
    o->AddComponent<engine::Text>();
    T* c = o->AddComponent<T>();
    setup(*c);
    o->SetActive(true);
    return c;
}
// Needs a component whose object also has a Text, as those built by Make do.
std::string TextOf(engine::Component* c) { return c->GetComponent<engine::Text>()->text; }

TEST(CounterLabelTest, TheLevelLabelShowsTheLevelWithItsOffsetAndStage) {
    struct Case {
        int level, stage, offset;
        bool addStages;
        const char* shown;
    };
    // The offset is added to the level: 1 - 1 shows 0 and 7 + 2 shows 9. The stage is appended
    // only with addStages, which gives 12-2.
    const Case cases[] = {{1, 1, -1, false, "LEVEL 0"}, {12, 2, 0, true, "LEVEL 12-2"}, {7, 1, 2, false, "LEVEL 9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        sim::Sim game;
        // Set before the label is built, because the label reads the store as it is enabled.
        GameLoop::SetLevel(c.level);
        GameLoop::SetStage(c.stage);
        auto* label = Make<LevelText>("Level", [&](LevelText& t) {
            t.offset = c.offset;
            t.addStages = c.addStages;
        });
        EXPECT_EQ(TextOf(label), c.shown) << "shown as soon as it is enabled";
        GameLoop::SetLevel(c.level + 1);
        Events::InvokeEvent(EventName::LevelBegin);
        EXPECT_NE(TextOf(label), c.shown) << "refreshed on its event";
    }
}

TEST(CounterLabelTest, CurrencyCountersShowTheStoredTotalAndPulse) {
    sim::Sim game;
    GameLoop::SetCoin(40);
    GameLoop::SetOtherCurrency(3);
    auto* coins = Make<MoneyText>("Coins", [](MoneyText&) {});
    auto* gems = Make<OtherCurrencyText>("Gems", [](OtherCurrencyText&) {});
    game.Step();
    EXPECT_EQ(TextOf(coins), "40");
    EXPECT_EQ(TextOf(gems), "3");

    GameLoop::SetCoin(25);
    // The payload of 999 differs from the stored 25 on purpose, so a label that copied it would be
    // caught.
    Events::InvokeEvent(EventName::CoinSpent, Boxed(999));
    EXPECT_EQ(TextOf(coins), "25") << "the store, not the payload";
    EXPECT_EQ(TextOf(gems), "3") << "coins do not touch the other counter";
    game.Step(9);  // 0.15 s: the top of the pulse
    EXPECT_NEAR(coins->transform().localScale.x, 1.1f, 0.01f);
    // 0.35 s after the event the pulse has to be over and the scale back at 1.
    game.StepSeconds(0.2);
    EXPECT_NEAR(coins->transform().localScale.x, 1.0f, 1e-4f);

    GameLoop::SetOtherCurrency(5);
    Events::InvokeEvent(EventName::OtherCurrencyEarned);
    EXPECT_EQ(TextOf(gems), "5");
}

TEST(CounterLabelTest, EnergyEventsFlyOneIconCopyEach) {
    sim::Sim game;
    // The label shows the energy against this capacity, so it must be set before the scene loads.
    RemoteConfig::EnergyCapacity = 5;
    GameLoop::SetEnergy(3);
    // Copies are made from scene data, so the bar comes from a scene file.
    const auto file = std::filesystem::temp_directory_path() / ("mia-energy-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"objects": [{"id": "EnergyBar", "children": [
        {"id": "Icon", "components": [{"type": "Image"}]},
        {"id": "Counter", "components": [{"type": "Text"}, {"type": "EnergyUI", "icon": "EnergyBar/Icon"}]}]}]})";
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(file.string(), &error)) << error;
    std::filesystem::remove(file);
    engine::Object* bar = engine::Object::Find("EnergyBar");
    engine::Object* icon = engine::Object::Find("Icon");
    auto* energy = engine::Object::Find("Counter")->GetComponent<EnergyUI>();
    game.Step();
    EXPECT_EQ(TextOf(energy), "3/5");

    GameLoop::SetEnergy(2);
    Events::InvokeEvent(EventName::EnergySpent);
    GameLoop::SetEnergy(3);
    Events::InvokeEvent(EventName::EnergyEarned);
    EXPECT_EQ(TextOf(energy), "3/5");
    // The bar starts with two children, Icon and Counter, and each of the two events adds one
    // copy.
    EXPECT_EQ(bar->transform().childCount(), 4) << "two copies, drawn behind";
    // The copies take the first two places, ahead of the original icon; earlier siblings are drawn
    // first and so lie behind it.
    EXPECT_NE(&bar->transform().GetChild(0)->gameObject(), icon);
    EXPECT_NE(&bar->transform().GetChild(1)->gameObject(), icon);
    game.StepSeconds(0.6);
    EXPECT_EQ(bar->transform().childCount(), 4);
    game.StepSeconds(0.15);
    // 0.75 s have passed since the events, so both copies are gone and the two original children
    // remain.
    EXPECT_EQ(bar->transform().childCount(), 2) << "each copy goes after 0.7 s";
}

class ProgressTest : public ::testing::Test {
protected:
    // Puts the tracked object and the finish in place before the bar is enabled, since the bar
    // takes its starting distance from them. A second call replaces tracked, marker and fill, so
    // later checks read the newest bar.
    UIProgress* Make(bool withEnd, glm::vec3 trackedAt) {
        tracked = engine::Object::Create("Runner");
        tracked->transform().SetPosition(trackedAt);
        if (withEnd) {
            engine::Object* end = engine::Object::Create("Finish");
            // The bar is given no reference to this object; the tag is what marks it as the
            // finish.
            end->tag = "EndPoint";
            end->transform().SetPosition({0, 0, 10});
        }
        marker = engine::Object::Create("Marker");
        engine::Object* o = engine::Object::Create("Progress");
        o->SetActive(false);
        fill = o->AddComponent<engine::Image>();
        auto* bar = o->AddComponent<UIProgress>();
        bar->trackObject = &tracked->transform();
        bar->playerIndicator = &marker->transform();
        bar->fillImage = fill;
        bar->beginPos = {-100, 0};
        bar->endPos = {100, 0};
        bar->fillBegin = 0.2f;
        bar->fillMax = 1.0f;
        o->SetActive(true);
        game.Step();
        return bar;
    }
    void MoveTo(glm::vec3 p) {
        tracked->transform().SetPosition(p);
        game.Step();
    }
    sim::Sim game;
    engine::Object* tracked = nullptr;
    engine::Object* marker = nullptr;
    engine::Image* fill = nullptr;
};

TEST_F(ProgressTest, TheBarFollowsTheRunTowardsTheEnd) {
    UIProgress* bar = Make(true, {0, 0, 0});
    EXPECT_FLOAT_EQ(bar->beginDistance, 10.0f);
    struct Case {
        float z;
        float markerX, fill;
    };
    // Progress is 1 - distance / 10. At z 12 the distance is 2, so progress is 0.8, the marker
    // stands at -100 + 0.8 * 200 = 60 and the fill is 0.2 + 0.8 * 0.8 = 0.84. At z -5 progress is
    // -0.5: the marker is held at -100, but the fill is not limited and drops to -0.2. Passing the
    // finish counts as moving away from it.
    const Case cases[] = {{5, 0, 0.6f}, {10, 100, 1.0f}, {-5, -100, -0.2f}, {12, 60, 0.84f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        MoveTo({0, 0, c.z});
        EXPECT_NEAR(marker->transform().localPosition.x, c.markerX, 1e-3f);
        EXPECT_NEAR(fill->fillAmount, c.fill, 1e-5f);
    }
    Events::InvokeEvent(EventName::PlayerWin);
    MoveTo({0, 0, 5});
    // Without the freeze, z 5 would bring the marker back to 0.
    EXPECT_NEAR(marker->transform().localPosition.x, 60, 1e-3f) << "frozen by the win";
}

TEST_F(ProgressTest, WithoutAnEndOrADistanceTheBarStopsMeasuring) {
    UIProgress* noEnd = Make(false, {0, 0, 0});
    EXPECT_FALSE(noEnd->measuring());
    EXPECT_FALSE(game.LogLines("Assign track objects!").empty());
    MoveTo({0, 0, 3});
    EXPECT_EQ(fill->fillAmount, 1.0f) << "left as it was";

    // Starting on the finish makes the starting distance 0, which progress cannot be divided by,
    // so the bar must not measure.
    UIProgress* onTheEnd = Make(true, {0, 0, 10});
    EXPECT_FALSE(onTheEnd->measuring());
    MoveTo({0, 0, 3});
    EXPECT_EQ(fill->fillAmount, 1.0f);
}

TEST(CounterLabelTest, TheHintGoesAtTheFirstTouchsEnd) {
    sim::Sim game;
    engine::Object* faded = engine::Object::Create("Faded");
    auto* group = faded->AddComponent<engine::CanvasGroup>();
    engine::Object* plain = engine::Object::Create("Plain");
    // The hint with a CanvasGroup is expected to fade before it goes off, and the one without to
    // go off at once.
    Make<HideTapTo>("A", [&](HideTapTo& h) { h.tapToBegin = faded; });
    Make<HideTapTo>("B", [&](HideTapTo& h) { h.tapToBegin = plain; });
    Make<HideTapTo>("C", [&](HideTapTo&) {});  // no hint: nothing to do
    Events::InvokeEvent(EventName::TouchEnd, Boxed(0));
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(faded->activeSelf());
    // The fade must still be visible at 0.2 s and finished by 0.3 s.
    game.StepSeconds(0.2);
    EXPECT_GT(group->alpha, 0.0f);
    game.StepSeconds(0.1);
    EXPECT_FALSE(faded->activeSelf());
}

TEST(CounterLabelTest, TheEndScenePassesOnAfterItsPauseOrAtOnce) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        sim::Sim game;
        // Set in both rounds, because the static value would otherwise carry over from one to the
        // next.
        RemoteConfig::DisableEndScene = disabled;
        GameLoop::SetLevel(40);
        engine::Object::Create("End")->AddComponent<EndScene>();
        game.Step();
        EXPECT_EQ(game.SawEvent("LevelEnd"), disabled);
        // The pause is about 5 s: nothing may come by 4.9 s, and the event must be there by 5.1 s.
        game.StepSeconds(4.9);
        EXPECT_EQ(game.SawEvent("LevelEnd"), disabled);
        game.StepSeconds(0.2);
        EXPECT_TRUE(game.SawEvent("LevelEnd"));
        // In the disabled round the level has already ended at once, so 42 here would mean that
        // the pause ended it a second time.
        EXPECT_EQ(GameLoop::Level(), 41) << "the counter moved on once";
    }
}

}  // namespace counter_test
