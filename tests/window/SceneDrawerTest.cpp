/*
 * Checks the list of draw items that the drawer makes from the current scene, without opening a
 * window. Each test builds or loads objects, steps the game so that they take effect, calls Draw
 * and searches the result for texts and coloured fans. Colours serve as the identity of what was
 * drawn, so each test picks colours it can tell apart. Draw reflects the state at the time of the
 * call, so a list taken before a step has to be taken again after it.
 */
#include "engine/backend/SceneDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/PointerFeed.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/Shape.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/Sim.h"

namespace windowtest {
namespace {

using engine::DrawItem;
using engine::DrawList;

std::vector<std::string> Texts(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& item : list)
        if (item.kind == DrawItem::Kind::Text) out.push_back(item.text);
    return out;
}

// Matches a whole text item, not a part of one: "Mia" alone would not find a label that also holds
// her state.
bool HasText(const DrawList& list, const std::string& text) {
    auto texts = Texts(list);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Compares the full colour, alpha included. The pointers refer into the given list, so the list
// must outlive them; with a temporary list, only use the result within the same expression.
std::vector<const DrawItem*> FansOf(const DrawList& list, engine::Color color) {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : list)
        if (item.kind == DrawItem::Kind::Fan && item.color == color) out.push_back(&item);
    return out;
}

// Width and height of what a fan covers.
glm::vec2 Extent(const DrawItem& item) {
    // Starts inverted so that the first point sets both corners. A fan without points would give a
    // large negative size.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 p : item.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi - lo;
}

class SceneDrawerTest : public ::testing::Test {
protected:
    sim::Sim game;
    engine::SceneDrawer drawer;

    // For tests that place objects in the world. The camera stands at z -6 and the tests treat
    // larger z as in front of it; the tests of images and ads do without it.
    engine::Camera* MakeCamera() {
        engine::Object* eye = engine::Object::Create("eye");
        eye->tag = "MainCamera";
        eye->transform().localPosition = {0, 2, -6};
        return eye->AddComponent<engine::Camera>();
    }
};

TEST_F(SceneDrawerTest, FixtureSceneDrawsPeopleBubbleAndChoicesAndAClickChangesTheLabel) {
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(std::string(MIA_FIXTURES_DIR) + "/window_scene.json", &error)) << error;
    game.Step(60);
    DrawList list = drawer.Draw();

    // The two escaped bytes are the UTF-8 middle dot between a person's name and the animation
    // state. The space after them also ends the hex escape.
    for (const char* text : {"Mia \xC2\xB7 Idle", "Ben", "Hello there!", "What do you say?", "Wave hello", "Walk away"})
        EXPECT_TRUE(HasText(list, text)) << text;
    EXPECT_FALSE(FansOf(list, engine::SceneDrawer::kFloorFill).empty());
    EXPECT_FALSE(FansOf(list, {224 / 255.0f, 90 / 255.0f, 58 / 255.0f, 1}).empty()) << "Mia's body";
    // Dots are counted by red and blue alone, so one still counts if its alpha differs from the
    // constant's.
    int dots = 0;
    for (const DrawItem& item : list)
        if (item.kind == DrawItem::Kind::Fan && item.color.r == engine::SceneDrawer::kParticleColor.r &&
            item.color.b == engine::SceneDrawer::kParticleColor.b)
            ++dots;
    EXPECT_GT(dots, 5);

    // The world comes before the interface: the bubble's words and the buttons are drawn last.
    auto texts = Texts(list);
    // Items are drawn in list order, so the last text is the one on top.
    EXPECT_EQ(texts.back(), "Walk away");

    // A click on the first choice, as the window passes it on, makes her wave.
    engine::Object* wave = engine::Object::Find("wave");
    ASSERT_NE(wave, nullptr);
    // The press point comes from the laid out button, so the test holds if the fixture's layout
    // moves.
    auto quad = engine::UiLayout::ScreenQuadOf(*wave);
    ASSERT_TRUE(quad.has_value());
    engine::PointerFeed feed;
    feed.Down(0, quad->center);
    feed.Up(0, quad->center);
    feed.Flush();
    game.Step(20);  // past the blend into the wave
    EXPECT_TRUE(HasText(drawer.Draw(), "Mia \xC2\xB7 Wave")) << ::testing::PrintToString(Texts(drawer.Draw()));
}

TEST_F(SceneDrawerTest, ShapesBehindTheCameraAreNotDrawnAndShapesInFrontAre) {
    MakeCamera();
    const engine::Color color{0.1f, 0.9f, 0.2f, 1};
    for (const char* kind : {"box", "sphere", "capsule", "plane"}) {
        // With the camera at z -6, the first position is 10 units in front of it and the second 6
        // units behind.
        for (float z : {4.0f, -12.0f}) {
            engine::Object* o = engine::Object::Create(kind);
            o->transform().localPosition = {0, 1, z};
            auto* shape = o->AddComponent<engine::Shape>();
            shape->kind = kind;
            shape->color = color;
            game.Step();
            size_t drawn = 0;
            // Tests ranges instead of the exact colour, which leaves room for shading: green may
            // fall from 0.9 to just above 0.3 and the fan still counts.
            for (const DrawItem& item : drawer.Draw())
                if (item.kind == DrawItem::Kind::Fan && item.color.g > 0.3f && item.color.r < 0.2f && item.color.b < 0.3f) ++drawn;
            if (z > 0) EXPECT_GT(drawn, 0u) << kind << " in front";
            else EXPECT_EQ(drawn, 0u) << kind << " behind";
            // The shape must be gone before the next case, or one left in front would be counted
            // when the one behind should draw nothing.
            engine::Object::Destroy(o);
            game.Step();
        }
    }
}

TEST_F(SceneDrawerTest, ImagesShowTheirFillAndTheirGroupsAlpha) {
    engine::Object* root = engine::Object::Create("ui");
    root->AddComponent<engine::Canvas>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    engine::Object* box = engine::Object::Create("box", &root->transform());
    auto* rt = box->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {400, 200};
    auto* image = box->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.8f, 1};

    struct Case {
        const char* name;
        engine::ImageFillMethod method;
        float fill;
        float groupAlpha;
        bool drawn;
        glm::vec2 size;
        float alpha;
    };
    using M = engine::ImageFillMethod;
    // Expected sizes follow from the 400 x 200 box: half across is 400 * 0.5 = 200 wide, a quarter
    // up is 200 * 0.25 = 50 high. Method None ignores the fill amount, 3.0 is cut to 1, and half a
    // radial fill covers one side of the box. An empty fill or a group alpha of 0 gives no item at
    // all, so size and alpha are not looked at there.
    const std::vector<Case> cases{
        {"whole", M::None, 0.3f, 1, true, {400, 200}, 1},
        {"half across", M::Horizontal, 0.5f, 1, true, {200, 200}, 1},
        {"a quarter up", M::Vertical, 0.25f, 1, true, {400, 50}, 1},
        {"fill beyond one is whole", M::Horizontal, 3.0f, 1, true, {400, 200}, 1},
        {"empty", M::Horizontal, 0.0f, 1, false, {}, 0},
        {"radial, half", M::Radial360, 0.5f, 1, true, {200, 200}, 1},
        {"faded group", M::None, 1, 0.5f, true, {400, 200}, 0.5f},
        {"hidden group", M::None, 1, 0.0f, false, {}, 0},
    };
    // One image and one group are reused, so each case sets all three inputs anew.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillAmount = c.fill;
        group->alpha = c.groupAlpha;
        game.Step();
        DrawList list = drawer.Draw();
        std::vector<const DrawItem*> fans;
        // Alpha is left out of the match because the group changes it; it is checked separately
        // below.
        for (const DrawItem& item : list)
            if (item.kind == DrawItem::Kind::Fan && std::abs(item.color.b - 0.8f) < 1e-4f && std::abs(item.color.r - 0.2f) < 1e-4f)
                fans.push_back(&item);
        // Has to be an ASSERT, since fans[0] is read next and would not exist if nothing was
        // drawn.
        ASSERT_EQ(fans.size(), c.drawn ? 1u : 0u) << c.name;
        if (!c.drawn) continue;
        glm::vec2 size = Extent(*fans[0]);
        EXPECT_NEAR(size.x, c.size.x, 1.0f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(fans[0]->color.a, c.alpha) << c.name;
    }
}

TEST_F(SceneDrawerTest, AnAdCoversTheScreenWithACountdownUntilItCloses) {
    engine::AdMediation::SetShowSeconds(3);
    // The drawer counts down from its own number of seconds, so it is set to the same 3 as the
    // ad's show time.
    drawer.adSeconds = 3;
    game.Step();
    EXPECT_FALSE(HasText(drawer.Draw(), "Advertisement"));

    engine::AdMediation::ShowInterstitial("test");
    game.Step(2);
    ASSERT_TRUE(engine::AdMediation::IsShowing());
    DrawList list = drawer.Draw();
    EXPECT_TRUE(HasText(list, "Advertisement"));
    // The countdown rounds up: two frames in, slightly less than 3 seconds remain and it still
    // shows 3.
    EXPECT_TRUE(HasText(list, "3"));
    glm::vec2 cover = Extent(*FansOf(list, {0.05f, 0.05f, 0.07f, 1}).at(0));
    EXPECT_EQ(cover, glm::vec2(engine::Screen::width(), engine::Screen::height()));

    game.Step(90);  // 1.5 s later
    // After 92 frames at 60 a second about 1.47 seconds remain, shown as 2.
    EXPECT_TRUE(HasText(drawer.Draw(), "2"));
    // Brings the total to 212 frames, about 3.5 seconds, which is past the end of the ad.
    game.Step(120);
    EXPECT_FALSE(engine::AdMediation::IsShowing());
    EXPECT_FALSE(HasText(drawer.Draw(), "Advertisement"));
}

TEST_F(SceneDrawerTest, ParticlesAreDotsOnlyWhilePlaying) {
    MakeCamera();
    engine::Object* o = engine::Object::Create("sparks");
    o->transform().localPosition = {0, 1, 2};
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->startLifetime = 0.5f;
    // Draws afresh on each call without stepping, so calls between two steps count the same
    // particles.
    auto dots = [&] {
        int n = 0;
        for (const DrawItem& item : drawer.Draw())
            if (item.kind == DrawItem::Kind::Fan && item.color.r == 1.0f && item.color.g == engine::SceneDrawer::kParticleColor.g) ++n;
        return n;
    };
    game.Step(30);
    EXPECT_EQ(dots(), ps->particleCount());
    EXPECT_GT(dots(), 0);
    // Clears the live particles too, so the count can reach 0 after one frame instead of waiting
    // for them to expire.
    ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    game.Step();
    EXPECT_EQ(dots(), 0);
}

TEST_F(SceneDrawerTest, APersonWithoutAControllerIsLabelledWithItsNameAlone) {
    MakeCamera();
    engine::Object* o = engine::Object::Create("Stranger");
    o->AddComponent<engine::Animator>()->controller = "NoSuchController";
    game.Step();
    // The match is on the whole text, so this fails if a separator or a state follows the name.
    EXPECT_TRUE(HasText(drawer.Draw(), "Stranger"));
    EXPECT_FALSE(FansOf(drawer.Draw(), engine::SceneDrawer::kPersonColor).empty());
}

}  // namespace
}  // namespace windowtest
