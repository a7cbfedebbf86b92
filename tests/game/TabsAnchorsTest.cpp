/*
 * Checks small interface components one at a time in an otherwise empty game: tabs, page rows,
 * event-driven switchers, labels pinned to world points and a looping shine. Components under test
 * are built through Make, which fills their fields before they first become active. The tab, page
 * and switcher tests then raise bus events and read which objects are on at once, without stepping
 * a frame. The label and shine tests step frames, because those components work over time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Events.h"
#include "game/characters/CharacterSetter.h"
#include "game/ui/ObjectActivator.h"
#include "game/ui/ShineTweenAnim.h"
#include "game/ui/UITab.h"
#include "game/ui/UIWorldPositionTracker.h"
#include "tests/support/Sim.h"

namespace tabs_test {

using engine::Boxed;
using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

// A component on a new inactive object, set up by `setup`, then switched on.
template <class T, class F>
T* Make(const std::string& name, F&& setup) {
    // The object is off while the component is added and set up, so code that runs on enabling
    // first sees the finished fields. Adding it to an active object would let it start with an
    // empty event name, key or target.
    Object* o = Object::Create(name);
    o->SetActive(false);
    T* c = o->AddComponent<T>();
    setup(*c);
    o->SetActive(true);
    return c;
}

// The stored index is raised to minIndex before it is compared with the tab's own. With stored 0
// and minimum 1 it counts as 1, so tab 1 looks selected and tab 0 does not.
TEST(TabsAnchorsTest, ATabShowsItsSelectedLookForTheStoredOrRaisedIndex) {
    struct Case {
        int index, minIndex, stored;
        bool on;
    };
    const Case cases[] = {
        {1, 1, 0, true},   // below the minimum counts as the minimum
        {0, 1, 0, false},  // so the tab at 0 never looks selected
        {2, 0, 2, true},
        {2, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.minIndex) + "/" + std::to_string(c.stored));
        sim::Sim game;
        // The key is stored before the tab is made, because the tab takes its first look from it
        // on becoming active.
        engine::Prefs::SetInt("ShopTab", c.stored);
        Object* off = Object::Create("Off");
        Object* on = Object::Create("On");
        auto* tab = Make<UITab>("Tab", [&](UITab& t) {
            t.eventName = EventName::HideSelectionSet;
            t.index = c.index;
            t.minIndex = c.minIndex;
            t.prefsCheckString = "ShopTab";
            t.buttonOff = off;
            t.buttonOn = on;
        });
        EXPECT_EQ(on->activeSelf(), c.on);
        EXPECT_EQ(off->activeSelf(), !c.on);
        // The last case starts unselected, so there the event has to switch the look on. A tab
        // below its own minimum stays unselected even for its own index, hence the second half of
        // the conditions below.
        Events::InvokeEvent(EventName::HideSelectionSet, Boxed(c.index));
        EXPECT_TRUE(on->activeSelf() || c.index < c.minIndex) << "the event selects it";
        Events::InvokeEvent(EventName::HideSelectionSet, Boxed("two"));
        EXPECT_TRUE(on->activeSelf() || c.index < c.minIndex) << "a payload that is no index changes nothing";
        tab->gameObject().SetActive(false);
        // A tab that still listened would lose its selected look here, since the raised index is
        // one past its own.
        Events::InvokeEvent(EventName::HideSelectionSet, Boxed(c.index + 1));
        EXPECT_TRUE(on->activeSelf() || c.index < c.minIndex) << "a disabled tab no longer listens";
    }
}

TEST(TabsAnchorsTest, ATabWithoutLooksOrKeyIsHarmless) {
    sim::Sim game;
    UITab* tab = Make<UITab>("Tab", [](UITab& t) {
        t.eventName = EventName::HideSelectionSet;
        t.index = 2;
    });
    // Without this the quiet result below could simply mean that the tab never subscribed.
    ASSERT_EQ(Events::GetEvent(EventName::HideSelectionSet)->Count(), 1u) << "it listens";
    // Index 0 deselects the tab and 2 selects it, so both paths run with no button objects to
    // switch.
    Events::InvokeEvent(EventName::HideSelectionSet, Boxed(0));
    Events::InvokeEvent(EventName::HideSelectionSet, Boxed(2));
    game.Step();
    EXPECT_EQ(tab->index, 2);
    EXPECT_TRUE(game.TraceOfKind("pref").empty()) << "no key, nothing saved";
    for (const auto& line : game.TraceOfKind("log")) EXPECT_NE(line["level"], "error") << line.dump();
}

TEST(TabsAnchorsTest, APageRowShowsOnlyTheSelectedPage) {
    sim::Sim game;
    Object* pages[3] = {Object::Create("P0"), Object::Create("P1"), Object::Create("P2")};
    Make<UITabPage>("Pages", [&](UITabPage& p) {
        p.eventName = EventName::HideSelectionSet;
        for (Object* o : pages) p.tabs.emplace_back(o);
    });
    // All three pages start switched on, so the event must hide two of them as well as keep the
    // chosen one.
    Events::InvokeEvent(EventName::HideSelectionSet, Boxed(1));
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_FALSE(pages[2]->activeSelf());
    // The valid indexes are 0 to 2; one outside that range matches no page and must not touch
    // memory past the list.
    Events::InvokeEvent(EventName::HideSelectionSet, Boxed(7));
    for (Object* o : pages) EXPECT_FALSE(o->activeSelf()) << "no page for 7: all hidden, nothing breaks";
}

TEST(TabsAnchorsTest, AnEventInBothListsFirstShowsThenHides) {
    sim::Sim game;
    Object* shown = Object::Create("Shown");
    Object* both = Object::Create("Both");
    shown->SetActive(false);
    // LevelBegin only shows, while LevelEnd is in both lists and names the same object in each,
    // which makes the order of the two passes visible.
    Make<ObjectActivator>("Switcher", [&](ObjectActivator& a) {
        a.activateOn = {EventName::LevelBegin, EventName::LevelEnd};
        a.activateObject = {shown, both};
        a.deactivateOn = {EventName::LevelEnd};
        a.deactivateObject = {both};
    });
    // Switched off by hand so that LevelBegin has something to show.
    both->SetActive(false);
    Events::InvokeEvent(EventName::LevelBegin, Boxed(3));
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(both->activeSelf());
    // The object in both lists is shown and then hidden, so it ends off; with the passes swapped
    // it would end on.
    Events::InvokeEvent(EventName::LevelEnd);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(both->activeSelf()) << "the hide runs after the show";
}

// Shared scene for the label tests: a game, a main camera and the label's rect. The rect is null
// until Tracker is called, so call that before ExpectAnchoredAt.
struct TrackerFixture {
    sim::Sim game;
    engine::Camera* camera = nullptr;
    engine::RectTransform* rect = nullptr;
    TrackerFixture() {
        Object* cam = Object::Create("Main");
        // Tracker is not handed this camera; the tag is what marks it as the main one.
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 1, -10});
        camera = cam->AddComponent<engine::Camera>();
    }
    UIWorldPositionTracker* Tracker(engine::Transform* track, glm::vec3 offset) {
        return Make<UIWorldPositionTracker>("Label", [&](UIWorldPositionTracker& t) {
            // The rect is added during setup, before the tracker wakes. Its offset of 40, 40 is a
            // marker: following a point must bring it to zero, and having nothing to follow must
            // leave it alone.
            rect = t.gameObject().AddComponent<engine::RectTransform>();
            rect->SetAnchoredPosition({40, 40});
            t.track = track;
            t.offset = offset;
        });
    }
    // A pinned label has both anchors on the point's viewport position and no offset from them.
    // Viewport coordinates run from 0 to 1 across the view, so a point in the middle puts both
    // anchors at 0.5, 0.5.
    void ExpectAnchoredAt(glm::vec3 world) const {
        glm::vec3 v = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(rect->anchorMin.x, v.x, 1e-4f);
        EXPECT_NEAR(rect->anchorMin.y, v.y, 1e-4f);
        EXPECT_EQ(rect->anchorMin, rect->anchorMax);
        EXPECT_NEAR(glm::length(rect->anchoredPosition()), 0.0f, 1e-4f);
    }
};

TEST(TabsAnchorsTest, ATrackerSitsOnItsMovingPointPlusTheOffset) {
    TrackerFixture f;
    Object* ball = Object::Create("Ball");
    ball->transform().SetPosition({1, 2, 3});
    f.Tracker(&ball->transform(), {0, 0.5f, 0});
    f.game.Step();
    f.ExpectAnchoredAt({1, 2.5f, 3});
    // The second position shows that the anchors are worked out again as the point moves: -2, 0, 5
    // plus the offset gives -2, 0.5, 5.
    ball->transform().SetPosition({-2, 0, 5});
    f.game.Step();
    f.ExpectAnchoredAt({-2, 0.5f, 5});
}

TEST(TabsAnchorsTest, ATrackerWithoutAPointStaysWhereTheFirstCharacterStarted) {
    TrackerFixture f;
    Object* hero = Object::Create("Hero");
    hero->transform().SetPosition({2, 0, 4});
    // The setter and its first character are in place before the tracker is made, which has no
    // point of its own and must take the character's.
    auto* setter = Object::Create("Setter")->AddComponent<CharacterSetter>();
    setter->characters.emplace_back(hero);
    UIWorldPositionTracker* tracker = f.Tracker(nullptr, {0, 1, 0});
    f.game.Step();
    ASSERT_TRUE(tracker->track);
    EXPECT_EQ(tracker->track->gameObject().name, "CustomUITrack");
    f.ExpectAnchoredAt({2, 1, 4});
    // The tracker keeps a separate point at the character's starting place, so moving the
    // character must not move the label: 2, 0, 4 plus the offset stays 2, 1, 4.
    hero->transform().SetPosition({-3, 0, 6});
    f.game.Step();
    f.ExpectAnchoredAt({2, 1, 4});
}

TEST(TabsAnchorsTest, ATrackerWithNothingToFollowStaysPut) {
    TrackerFixture f;
    // There is neither a point nor a CharacterSetter, so no track may be made up and the marker
    // offset has to survive.
    UIWorldPositionTracker* tracker = f.Tracker(nullptr, {});
    f.game.Step(3);
    EXPECT_FALSE(tracker->track);
    EXPECT_NEAR(f.rect->anchoredPosition().x, 40.0f, 1e-4f);
}

TEST(TabsAnchorsTest, TheShinePulsesBackAndForthForever) {
    sim::Sim game;
    // The image is added during setup so that it is there when the animation starts.
    auto* shine = Make<ShineTweenAnim>("Shine", [](ShineTweenAnim& s) { s.gameObject().AddComponent<engine::Image>(); });
    auto* image = shine->GetComponent<engine::Image>();
    engine::Transform& t = shine->transform();
    // One way takes two seconds; the extra frame gives the animation time to start.
    game.StepSeconds(2.0 + 1.0 / 60);
    EXPECT_NEAR(t.localScale.x, 4.0f, 0.01f);
    EXPECT_NEAR(image->color.a, 0.2f, 0.01f);
    EXPECT_NEAR(t.localEulerAngles().z, 350.0f, 0.1f);
    game.StepSeconds(2.0);
    EXPECT_NEAR(t.localScale.x, 1.0f, 0.01f) << "back to where it began";
    EXPECT_NEAR(image->color.a, 1.0f, 0.01f);
    // Leaving out the extra frame, 13 s have passed: three full rounds of 4 s and 1 s of the next
    // way out, so the scale is halfway from 1 to 4, at 2.5.
    game.StepSeconds(9.0);
    EXPECT_NEAR(t.localScale.x, 1.0f + 3.0f * 0.5f, 0.1f) << "still going: halfway through a loop";
}

}  // namespace tabs_test
