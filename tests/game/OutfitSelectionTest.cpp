/*
 * Exercises outfit buttons and the outfit selector in a small world with an in-memory Prefs store.
 * Both announce a choice as a CharacterSet event with an int payload, which Shop collects in
 * raised, so a test can compare what was bought or shown with what was announced. The coin balance
 * is shared state in GameLoop, so the tests that depend on it set it before they build a button.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/OutfitSelector.h"

namespace {

using engine::Object;
using engine::Prefs;
using QZGameBase::EventName;
using QZGameBase::Events;

TEST(OutfitSelection, OwnershipKeyIsEventNameAndTwoDigitIndex) {
    struct Case { EventName name; int index; const char* key; };
    const Case cases[] = {{EventName::CharacterSet, 3, "CharacterSet03"},
                          {EventName::CharacterSet, 12, "CharacterSet12"},
                          {EventName::HideSelectionSet, 0, "HideSelectionSet00"}};
    for (const Case& c : cases) EXPECT_EQ(ButtonEvent::GetPrefsName(c.name, c.index), c.key);
}

struct Shop {
    engine::World world;
    std::vector<int> raised;
    Shop() {
        Prefs::OpenInMemory();
        // The listener keeps this, so a Shop must stay alive and at the same address while events
        // are raised.
        Events::AddEvent(EventName::CharacterSet, engine::Delegate<const engine::Boxed&>::FromFunction(
                                                      [this](const engine::Boxed& b) { raised.push_back(b.AsInt()); }, "rec"));
    }
    // The fields are set before the Step, so the component's first frame already sees the real
    // price and index, and a test can read interactable as soon as this returns.
    ButtonEvent* Button(int price, int index, bool rewarded = false) {
        Object* o = Object::Create("Buy" + std::to_string(index));
        o->AddComponent<engine::Button>();
        ButtonEvent* b = o->AddComponent<ButtonEvent>();
        b->eventName = EventName::CharacterSet;
        b->index = index;
        b->price = price;
        b->isRewarded = rewarded;
        world.Step();
        return b;
    }
};

TEST(OutfitSelection, CoinPurchaseSpendsOnceThenRaisesForFree) {
    Shop s;
    GameLoop::SetCoin(120);
    ButtonEvent* b = s.Button(100, 3);
    EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable);
    b->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(GameLoop::Coin(), 20);
    EXPECT_EQ(Prefs::GetInt("CharacterSet03"), 1);
    EXPECT_TRUE(b->HasIt());
    // With 20 coins left against a price of 100, this second raise can only come from ownership.
    b->SendEvent();
    EXPECT_EQ(GameLoop::Coin(), 20) << "a bought button spends nothing";
    EXPECT_EQ(s.raised, (std::vector<int>{3, 3}));
}

TEST(OutfitSelection, TooFewCoinsLocksAndCoinEventsUnlock) {
    Shop s;
    GameLoop::SetCoin(50);
    ButtonEvent* b = s.Button(100, 4);
    EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable);
    // Calling SendEvent directly goes round the disabled button, so the price check has to hold
    // here as well.
    b->SendEvent();
    EXPECT_TRUE(s.raised.empty());
    EXPECT_EQ(GameLoop::Coin(), 50);
    // 50 + 60 = 110 covers the price of 100. No Step follows, so the unlock has to happen inside
    // AddCoin.
    GameLoop::AddCoin(60, true);
    EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable);
}

TEST(OutfitSelection, FailedRewardLeavesTheButtonLocked) {
    Shop s;
    ButtonEvent* b = s.Button(0, 5, true);
    b->SendSuccess(false);
    EXPECT_FALSE(b->HasIt());
    EXPECT_TRUE(s.raised.empty());
    b->SendSuccess(true);
    EXPECT_TRUE(b->HasIt());
    EXPECT_EQ(s.raised, (std::vector<int>{5}));
}

TEST(OutfitSelection, SelectorShowsSetAndAnnouncesOnlyAChange) {
    Shop s;
    Object* body = Object::Create("Body");
    Object* parent = Object::Create("Outfits", &body->transform());
    Object* a = Object::Create("A", &parent->transform());
    Object* b = Object::Create("B", &parent->transform());
    OutfitSelector* sel = body->AddComponent<OutfitSelector>();
    sel->outfitParent = &parent->transform();
    sel->set1 = {a};
    sel->set2 = {b};
    s.world.Step();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(s.raised.empty()) << "the saved outfit again raises nothing";
    // Outfit numbers count from 0, so 1 selects set2.
    sel->SetOutfit(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(s.raised, (std::vector<int>{1}));
    EXPECT_EQ(Prefs::GetInt("outfit"), 1);
    sel->SetOutfit(40);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Prefs::GetInt("outfit"), 40) << "an unknown set is stored and shows none";
}

}  // namespace
