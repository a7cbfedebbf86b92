#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/modes/ArcadeController.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/RewardButton.h"
#include "game/ui/SetEnergyMultiplier.h"
#include "game/ui/SuccessUI.h"
#include "tests/support/Sim.h"

namespace {

engine::Object* At(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    return nullptr;
}

engine::Text* AddText(engine::Object* parent, const std::string& name) {
    return engine::Object::Create(name, &parent->transform())->AddComponent<engine::Text>();
}

// Level 1 with a coin button on its success screen, the needle held at `needleDegrees`.
struct Offer {
    sim::Sim game;
    SuccessUI* success = nullptr;
    RewardButton* button = nullptr;
    engine::Object* object = nullptr;

    void Open(int coins, float needleDegrees) {
        game.SetPref("CurrentLevel", "1");
        ASSERT_TRUE(game.LoadSceneNow("Level1"));
        game.StepSeconds(1);
        success = At("SuccessScreen")->GetComponent<SuccessUI>();
        ASSERT_NE(success, nullptr);
        ASSERT_TRUE(success->tapTimingIndicator);
        success->tapTimingIndicator->SetLocalEulerAngles({0, 0, needleDegrees});
        GameLoop::CoinsCollectedInLevel = coins;
        object = engine::Object::Create("CoinButton");
        object->SetActive(false);
        object->AddComponent<engine::CanvasGroup>();
        object->AddComponent<engine::Button>();
        button = object->AddComponent<RewardButton>();
        button->multiplyText = AddText(object, "Multiply");
        button->totalAmountText = AddText(object, "Total");
        button->rewardAmountText = AddText(object, "Reward");
        button->noThanksText = AddText(object, "NoThanks");
        button->successUI = success;
        object->SetActive(true);
        game.Step();
    }
    void HoldNeedle(float degrees) { success->tapTimingIndicator->SetLocalEulerAngles({0, 0, degrees}); }
};

}  // namespace

TEST(RewardButtonTest, WithoutANeedleTheMultiplierComesFromThePopularity) {
    struct Case {
        float popularity;
        int multiplier;
    };
    for (const Case& c : {Case{0.5f, 3}, Case{0.3f, 2}, Case{0.4f, 2}, Case{0.0f, 1}, Case{1.0f, 5}})
        EXPECT_EQ(RewardButton::PopularityMultiplier(c.popularity), c.multiplier) << c.popularity;
}

// The offer follows the needle; the band it stands in at the press is the one paid, after a
// completed ad or at once in review mode, counted up to exactly the extra coins before the panel
// closes. A failed ad pays nothing and the button can be pressed again.
TEST(RewardButtonTest, ThePressPaysTheNeedlesBandOnlyWhenTheAdCompletes) {
    struct Case {
        const char* what;
        const char* ads;
        bool review;
        int coins;
        bool paid;
    };
    const Case cases[] = {
        {"ad completes", "complete", false, 50, true},
        {"ad fails", "fail", false, 50, false},
        {"review mode", "fail", true, 50, true},
        {"fewer coins than frames", "complete", false, 3, true},
        {"nothing collected", "complete", false, 0, true},
    };
    for (const Case& c : cases) {
        Offer offer;
        offer.game.settings.ads = c.ads;
        offer.Open(c.coins, 25.0f);  // the outer band: x2
        EXPECT_EQ(offer.button->multiplyText->text, "x2") << c.what;
        offer.HoldNeedle(10.0f);  // x4
        offer.game.Step();
        EXPECT_EQ(offer.button->multiplyText->text, "x4") << c.what;
        EXPECT_EQ(offer.button->rewardAmountText->text, std::to_string(4 * c.coins)) << c.what;
        EXPECT_EQ(offer.button->noThanksText->text, std::to_string(c.coins) + " IS ENOUGH") << c.what;
        RemoteConfig::ReviewMode = c.review;
        GameLoop::SetCoin(1000);
        offer.button->GetRewarded();
        offer.HoldNeedle(0.0f);  // moving on after the press changes nothing
        offer.game.StepSeconds(5);
        const int extra = 3 * c.coins;
        EXPECT_EQ(GameLoop::Coin(), c.paid ? 1000 + extra : 1000) << c.what;
        EXPECT_EQ(offer.object->GetComponent<engine::Button>()->interactable, !c.paid) << c.what;
        if (c.paid) {
            EXPECT_EQ(offer.button->totalAmountText->text, "+" + std::to_string(4 * c.coins)) << c.what;
        }
    }
}

// The label shows the energy a win pays, and again once the remote settings have changed it.
TEST(RewardButtonTest, TheEnergyLabelIsSetAtStartAndAgainAfterTheSettingsArrive) {
    sim::Sim game;
    engine::Object* label = engine::Object::Create("EnergyReward");
    label->SetActive(false);
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<SetEnergyMultiplier>()->multiplier = 5;
    label->SetActive(true);
    game.Step();
    EXPECT_EQ(text->text, "+5");
    RemoteConfig::EnergyMaxOnPlay = 3;
    game.StepSeconds(2.4);
    EXPECT_EQ(text->text, "+5");
    game.StepSeconds(0.2);
    EXPECT_EQ(text->text, "+3");
}
