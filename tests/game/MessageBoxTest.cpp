/*
 * Checks the message box on a small panel built by hand, then loads the real message box, curtain
 * and settings prefabs and uses them together. ShowMessage is static and reaches the box through
 * the shared _instance, so a test only needs a live control, not a pointer to it. Time moves only
 * when the game is stepped, which lets the tests look at exact moments of a message's life.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageBoxControl.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "tests/support/Sim.h"

namespace {

// The game is a member, so it exists before SetUp creates the first object. The raw pointers own
// nothing, and control may be destroyed during a test.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = engine::Object::Create("panel");
        panel->AddComponent<engine::CanvasGroup>()->alpha = 0;
        fade = panel->AddComponent<SimpleCanvasGroupFade>();
        label = panel->AddComponent<engine::Text>();
        // Starts hidden, so an active panel later on can only come from a message.
        panel->SetActive(false);
        control = engine::Object::Create("MessageBox")->AddComponent<MessageBoxControl>();
        control->box = fade;
        control->text = label;
    }
    sim::Sim game;
    engine::Object* panel = nullptr;
    SimpleCanvasGroupFade* fade = nullptr;
    engine::Text* label = nullptr;
    MessageBoxControl* control = nullptr;
};

TEST_F(MessageBoxTest, ASecondMessageReplacesTheTextAndGetsItsFullTime) {
    MessageBoxControl::ShowMessage("first", 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(label->text, "first");
    game.StepSeconds(0.5);
    MessageBoxControl::ShowMessage("second", 1.0f);
    EXPECT_EQ(label->text, "second");
    // The first message is now 1.7 s old and the second 1.2 s. A 1 s message has closed by 1.6 s,
    // as the last check shows, so a first timer still running would have hidden the panel by now.
    game.StepSeconds(1.2);  // past the first one's end
    EXPECT_TRUE(panel->activeSelf());
    game.StepSeconds(0.4);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MessageBoxTest, AMessageDuringTheFadeOutStaysShown) {
    MessageBoxControl::ShowMessage("first", 0.5f);
    game.StepSeconds(0.6);  // fading out
    // Arrives 0.1 s into the fade out. Full alpha half a second later shows that the fade was
    // turned round, not just that the panel was left on.
    MessageBoxControl::ShowMessage("second", 1.0f);
    game.StepSeconds(0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(MessageBoxTest, ANewBoxReplacesTheOldAndNoBoxMeansNoMessage) {
    auto* newer = engine::Object::Create("Newer")->AddComponent<MessageBoxControl>();
    // A Ref turns false once its object is destroyed, which the raw control pointer can't show.
    engine::Ref<MessageBoxControl> older(control);
    game.Step();
    EXPECT_FALSE(older);
    EXPECT_EQ(MessageBoxControl::_instance->Get(), newer);

    // With the older box already gone, this leaves none. The panel is an object of its own and
    // outlives both controls, so it can still be checked.
    engine::Object::Destroy(&newer->gameObject());
    game.Step();
    MessageBoxControl::ShowMessage("nobody hears", 1.0f);  // no crash, nothing shown
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/shell/GameLoop.h"
#include "game/shell/SettingsController.h"
#include "game/ui/CanvasFade.h"

namespace {

TEST(ShellPrefabTest, TheMessageBoxCurtainAndSettingsPrefabsLoadAndWork) {
    sim::Sim game;
    for (const char* name : {"MessageBox", "Curtain", "SettingsPanel"}) {
        std::string error;
        // Only an EXPECT, so one run names each prefab that is broken; the ASSERTs below guard
        // pointers that are used later.
        EXPECT_TRUE(engine::SceneManager::Validate(engine::SceneManager::PrefabsFolder() / (std::string(name) + ".json"), &error))
            << name << ": " << error;
    }
    ASSERT_NE(engine::InstantiatePrefab("MessageBox"), nullptr);
    engine::Object* curtainObject = engine::InstantiatePrefab("Curtain");
    ASSERT_NE(curtainObject, nullptr);
    engine::Object* settingsObject = engine::InstantiatePrefab("SettingsPanel");
    ASSERT_NE(settingsObject, nullptr);
    game.Step();

    MessageBoxControl::ShowMessage("hello", 1.0f);
    MessageBoxControl* box = MessageBoxControl::_instance->Get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->box->gameObject().activeSelf());

    auto* curtain = curtainObject->GetComponent<CanvasFade>();
    ASSERT_TRUE(curtain && curtain->canvasGroup);
    // Not compared with exactly 1, since a frame has already run and the fade may have begun. By
    // 0.6 s later it must be fully clear.
    EXPECT_GT(curtain->canvasGroup->alpha, 0.9f) << "the first scene opens from black";

    auto* settings = settingsObject->GetComponent<SettingsController>();
    ASSERT_TRUE(settings && settings->settingsObj && settings->soundToggle);
    game.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(curtain->canvasGroup->alpha, 0.0f);
    // The same call opens and closes the panel, and each time 0.3 s pass before the result is
    // checked.
    settings->ShowHideSettings();
    game.StepSeconds(0.3);
    EXPECT_TRUE(settings->settingsObj->activeSelf());
    settings->soundToggle->SetIsOn(false);
    EXPECT_FALSE(GameLoop::SoundEnabled()) << "the toggle is bound to Sound";
    settings->ShowHideSettings();
    game.StepSeconds(0.3);
    EXPECT_FALSE(settings->settingsObj->activeSelf());
}

}  // namespace
