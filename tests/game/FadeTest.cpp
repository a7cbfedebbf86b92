/*
 * Checks two kinds of fade frame by frame: a group fade that runs on real time, so a frozen game
 * does not stop it, and a curtain that runs on game time, so a frozen game holds it. Each test
 * creates its simulated game first and the faded objects after it, then steps frames of 1/60 s,
 * which makes a 0.25 s fade 15 frames long. Curtains also share a static flag that tells the next
 * one whether to start black.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "tests/support/Sim.h"

namespace {

// One interface group with its fade.
struct Group {
    Group() {
        object = engine::Object::Create("bubble");
        group = object->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        fade = object->AddComponent<SimpleCanvasGroupFade>();
    }
    // Needs both flags, so a false result does not tell which of the two is off.
    bool TakesInput() const { return group->interactable && group->blocksRaycasts; }
    engine::Object* object;
    engine::CanvasGroup* group;
    SimpleCanvasGroupFade* fade;
};

TEST(FadeTest, GroupFadesRunOnRealTimeEvenWhenTheGameIsFrozen) {
    sim::Sim game;
    Group g;
    engine::Time::timeScale = 0;
    // Cleared by hand, so that input found on later can only come from the fade.
    g.group->interactable = g.group->blocksRaycasts = false;
    g.fade->SimpleFadeTo1(0.5f);
    // 15 frames are half of the 0.5 s fade, so alpha must lie strictly between the ends; the 20
    // after that pass its 30th and last frame.
    game.Step(15);
    EXPECT_GT(g.group->alpha, 0.2f);
    EXPECT_LT(g.group->alpha, 1.0f);
    EXPECT_TRUE(g.TakesInput()) << "input at the start of a fade towards 1";
    game.Step(20);
    EXPECT_FLOAT_EQ(g.group->alpha, 1.0f);
}

TEST(FadeTest, EndAlphaDecidesActivationAndInput) {
    struct Case {
        const char* name;
        bool deactivateIfAlpha0;
        // A plain function pointer, so the lambdas in the table cannot capture and receive the
        // fade as their argument.
        void (*call)(SimpleCanvasGroupFade&);
        float alpha;
        bool active, input;
    };
    // Reaching 0 deactivates the object only when deactivateIfAlpha0 is set. Without it the object
    // stays active, and input goes off only through the WithClick call. An end alpha of 0.5 leaves
    // both alone even with the flag set.
    const std::vector<Case> cases = {
        {"half way changes nothing", true, [](SimpleCanvasGroupFade& f) { f.SetFade(1, 0.5f, 0.25f, 0); }, 0.5f, true, true},
        {"to 0 switches off", true, [](SimpleCanvasGroupFade& f) { f.SimpleFadeTo0(0.25f); }, 0.0f, false, false},
        {"to 0 kept on", false, [](SimpleCanvasGroupFade& f) { f.SimpleFadeTo0(0.25f); }, 0.0f, true, true},
        {"to 0 with click", false, [](SimpleCanvasGroupFade& f) { f.SimpleFadeTo0WithClick(0.25f); }, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Group g;
        g.group->alpha = 1;
        g.fade->deactivateIfAlpha0 = c.deactivateIfAlpha0;
        c.call(*g.fade);
        game.Step(30);
        EXPECT_FLOAT_EQ(g.group->alpha, c.alpha);
        EXPECT_EQ(g.object->activeSelf(), c.active);
        EXPECT_EQ(g.TakesInput(), c.input);
    }
}

TEST(FadeTest, TheDelayRunsOnRealTimeAndTheBeginAlphaIsAppliedAtTheStart) {
    sim::Sim game;
    Group g;
    g.group->alpha = 0.3f;
    engine::Time::timeScale = 0;
    g.fade->SetFade(0, 1, 0.25f, 0.5f);
    // The 0.5 s delay is 30 frames: after 29 the old 0.3 still stands, after 31 the fade has
    // restarted from 0 and barely risen, and after 51 it is past the 45 frames that delay and fade
    // take together.
    game.Step(29);
    EXPECT_FLOAT_EQ(g.group->alpha, 0.3f) << "waiting out its delay";
    game.Step(2);
    EXPECT_LT(g.group->alpha, 0.3f) << "restarted from the begin alpha";
    game.Step(20);
    EXPECT_FLOAT_EQ(g.group->alpha, 1.0f);
}

TEST(FadeTest, AGroupHiddenAndShownAgainWithinTheFadeStaysShown) {
    // Shown again 0.1 s into the 0.25 s hide, and around the frame the hide ends and would
    // switch the group off.
    for (int frames : {6, 14, 15, 16}) {
        sim::Sim game;
        Group g;
        g.group->alpha = 1;
        g.fade->SimpleFadeTo0Fixed(0);
        game.Step(frames);
        // This call has to replace the hide completely: a switch-off still pending from the hide
        // would deactivate the group during the 60 frames that follow.
        g.fade->SimpleFadeTo1Fixed(0);
        game.Step(60);
        EXPECT_TRUE(g.object->activeSelf()) << frames;
        EXPECT_FLOAT_EQ(g.group->alpha, 1.0f) << frames;
        EXPECT_TRUE(g.TakesInput()) << frames;
    }
}

// The level's curtain: a canvas with a "Fade" child.
CanvasFade* MakeCurtain(float duration = 0.5f, bool force = false) {
    engine::Object* canvas = engine::Object::Create("Curtain");
    engine::Object* black = engine::Object::Create("Fade", &canvas->transform());
    // Starts at 0, so an alpha of 1 after waking is the curtain's own doing.
    black->AddComponent<engine::CanvasGroup>()->alpha = 0;
    // Wakes after its fields are set, as a scene load would.
    canvas->SetActive(false);
    auto* curtain = canvas->AddComponent<CanvasFade>();
    curtain->duration = duration;
    curtain->forceLoadWithBlack = force;
    canvas->SetActive(true);
    return curtain;
}

TEST(CurtainTest, TheFirstSceneOpensFromBlackAndALaterOneOnlyAfterBlack) {
    sim::Sim game;
    CanvasFade* first = MakeCurtain();
    EXPECT_FLOAT_EQ(first->canvasGroup->alpha, 1.0f);
    game.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(first->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(*CanvasFade::loadWithBlack);

    // Depends on the first curtain having finished: its clear end left the shared flag false, so
    // this one starts at 0. The forced one below starts black despite the same flag.
    CanvasFade* clear = MakeCurtain();
    EXPECT_FLOAT_EQ(clear->canvasGroup->alpha, 0.0f) << "the last curtain ended clear";
    CanvasFade* forced = MakeCurtain(0.5f, true);
    EXPECT_FLOAT_EQ(forced->canvasGroup->alpha, 1.0f);
}

TEST(CurtainTest, FadeTimesOnGameTime) {
    sim::Sim game;
    CanvasFade* curtain = MakeCurtain();
    // Lets the 0.5 s opening fade end before the start time is taken.
    game.StepSeconds(0.6);
    const double start = engine::Time::timeExact;
    // A callback that never runs leaves -1, which fails the checks below.
    double blackAt = -1, clearAt = -1;
    curtain->Fade(engine::Action::Unowned([&] { blackAt = engine::Time::timeExact - start; }),
                  engine::Action::Unowned([&] { clearAt = engine::Time::timeExact - start; }), 1.0f);
    game.StepSeconds(2.1);
    // A wait of 1 s and 0.5 s of darkening give black at 1.5 s, and another 0.5 s gives clear at 2
    // s. The tolerance is one and a half frames.
    EXPECT_NEAR(blackAt, 1.5, 1.5 / 60);
    EXPECT_NEAR(clearAt, 2.0, 1.5 / 60);
    EXPECT_FALSE(*CanvasFade::loadWithBlack);

    // -1 takes the component's duration; a frozen game holds the curtain.
    curtain->duration = 0.8f;
    bool black = false;
    curtain->FadeToBlack(engine::Action::Unowned([&] { black = true; }), 0, -1);
    game.StepSeconds(0.4);
    engine::Time::timeScale = 0;
    // Half of the 0.8 s is done by now. These 2 s of frozen frames must add nothing; the 0.45 s
    // after them bring the fade to 0.85 s, just past its end.
    game.Step(120);
    EXPECT_FALSE(black);
    engine::Time::timeScale = 1;
    game.StepSeconds(0.45);
    EXPECT_TRUE(black);
    EXPECT_TRUE(*CanvasFade::loadWithBlack);
}

}  // namespace
