/*
 * Lays out interface elements in screen pixels, feeds touches into the input module and checks
 * which elements respond, then checks layout by reading screen corners directly. Input takes
 * effect when the world steps: a touch is queued, a step lets the event system handle it, and
 * listeners record the result. The fixture supplies an event system, builders for canvases, rects
 * and buttons, and the list `clicks` that its buttons write to. Table tests call Restart for a
 * fresh world and must then make the event system again and clear `clicks`. Unless a test sets
 * another size, coordinates assume a screen of 1080 by 2340.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

namespace coretest {
namespace {

// A world with an event system and helpers to lay out elements in screen pixels and tap them.
class UiTest : public CoreTest {
protected:
    // Each test begins with an event system in place; without a current one no tap would reach a
    // button.
    UiTest() { MakeEventSystem(); }

    engine::EventSystem* MakeEventSystem() {
        return engine::Object::Create("events")->AddComponent<engine::EventSystem>();
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                               engine::CanvasRenderMode mode = engine::CanvasRenderMode::ScreenSpaceOverlay) {
        auto* c = engine::Object::Create(name)->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        c->renderMode = mode;
        return c;
    }

    // An element anchored at its parent's bottom left, centred `at` with `size` (pixels on an
    // unscaled canvas).
    engine::Object* MakeRect(const std::string& name, engine::Object& parent, glm::vec2 at, glm::vec2 size) {
        engine::Object* o = engine::Object::Create(name, &parent.transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With both anchors in one corner nothing stretches, so sizeDelta is the size itself.
        // Anchors set apart would add the distance between them.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(at);
        return o;
    }

    // An image with a button that writes its name to `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Object& parent, glm::vec2 at, glm::vec2 size = {200, 100}) {
        engine::Object* o = MakeRect(name, parent, at, size);
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        // The name is captured by copy, since the listener outlives the reference it was passed
        // as.
        b->onClick.AddListener(nullptr, [this, name] { clicks.push_back(name); });
        return b;
    }

    // Down in one frame, up in the next.
    void Tap(glm::vec2 at, int finger = 0) {
        // Each half of the tap gets its own step, so the press and the release are handled in
        // separate frames.
        engine::InputModule::Get().BeginTouch(finger, at);
        world().Step();
        engine::InputModule::Get().EndTouch(finger);
        world().Step();
    }

    std::vector<std::string> clicks;
};

using engine::Button;
using engine::CanvasGroup;
using engine::EventSystem;
using engine::InputModule;
using engine::Object;
using engine::RectTransform;
using engine::UiLayout;

using Strings = std::vector<std::string>;

// Nests a front button in two groups above a full-screen back button, and checks for different
// group settings who gets a tap and how opaque the front is. Not interactable means the front
// still catches the tap and swallows it; not blocking means the tap falls through to the back.
TEST_F(UiTest, CanvasGroupsGateClicksThroughTheirNesting) {
    // The table fills these by position, so {false} is a group that is not interactable and {true,
    // false} one that lets taps through. Values left out keep the defaults written here;
    // reordering the fields would silently change the meaning of the rows.
    struct Group {
        bool interactable = true, blocks = true, ignoreParents = false, enabled = true;
        float alpha = 1;
    };
    struct Case {
        const char* name;
        Group outer, inner;
        Strings clicked;  // "back" is a full-screen button under the groups
        float alpha;
    };
    // Alphas of nested groups multiply, 0.5 * 0.4 = 0.2, unless the inner one ignores its parents
    // or the outer one is disabled. In those rows both are 0.5 and the result stays 0.5 rather
    // than 0.25.
    const Case cases[] = {
        {"both take input", {}, {}, {"front"}, 1},
        {"outer not interactable: front still catches the tap", {false}, {}, {}, 1},
        {"outer lets taps through to what is below", {true, false}, {}, {"back"}, 1},
        {"inner not interactable", {}, {false}, {}, 1},
        {"inner lets taps through", {}, {true, false}, {"back"}, 1},
        {"inner interactable does not undo the outer", {false}, {true}, {}, 1},
        {"inner ignores a non-interactable outer", {false, true, false, true, 0.5f}, {true, true, true, true, 0.5f}, {"front"}, 0.5f},
        {"inner ignores an outer that lets taps through", {true, false}, {true, true, true}, {"front"}, 1},
        {"a disabled outer group counts for nothing", {false, false, false, false, 0.5f}, {true, true, false, true, 0.5f}, {"front"}, 0.5f},
        {"alphas multiply", {true, true, false, true, 0.5f}, {true, true, false, true, 0.4f}, {"front"}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeEventSystem();
        clicks.clear();
        Object& canvas = MakeCanvas("canvas")->gameObject();
        MakeButton("back", canvas, {540, 1170}, {1080, 2340});
        // Positions count from the parent's bottom left, so 400 in an 800 box and 300 in a 600 box
        // are both centres. Everything is centred on (540, 1170), where the tap goes.
        Object* outer = MakeRect("outer", canvas, {540, 1170}, {800, 800});
        Object* inner = MakeRect("inner", *outer, {400, 400}, {600, 600});
        Button* front = MakeButton("front", *inner, {300, 300});
        auto setUp = [](Object& o, const Group& g) {
            auto* cg = o.AddComponent<CanvasGroup>();
            cg->interactable = g.interactable;
            cg->blocksRaycasts = g.blocks;
            cg->ignoreParentGroups = g.ignoreParents;
            cg->alpha = g.alpha;
            cg->SetEnabled(g.enabled);
        };
        setUp(*outer, c.outer);
        setUp(*inner, c.inner);
        world().Step();

        Tap({540, 1170});
        EXPECT_EQ(clicks, c.clicked);
        // The image's own alpha is 1, so the effective alpha is the product of the groups that
        // count.
        EXPECT_FLOAT_EQ(front->GetComponent<engine::Image>()->EffectiveColor().a, c.alpha);
    }
}

TEST_F(UiTest, TheTopMostTargetWins) {
    struct Case {
        const char* name;
        bool twoCanvases;  // a on the first, b on the second
        // Runs when both buttons exist, and changes the order they were made in or the canvases
        // they sit on.
        std::function<void(Button& a, Button& b)> arrange;
        const char* winner;
    };
    // Untouched, b comes after a and lies on top. Moving a to sibling index 1 puts it last among
    // the two, so it wins instead.
    const Case cases[] = {
        {"later sibling is drawn on top", false, [](Button&, Button&) {}, "b"},
        {"sibling order changed at run time", false, [](Button& a, Button&) { a.transform().SetSiblingIndex(1); }, "a"},
        {"a higher sort order wins over hierarchy order", true,
         [](Button& a, Button&) { a.transform().parent()->gameObject().GetComponent<engine::Canvas>()->sortingOrder = 5; }, "a"},
        {"an overlay is over a camera canvas of any order", true,
         [](Button&, Button& b) {
             auto* canvas = b.transform().parent()->gameObject().GetComponent<engine::Canvas>();
             canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
             // Far above the overlay's order of 0, to show that the render mode is compared before
             // the sorting order.
             canvas->sortingOrder = 50;
         },
         "a"},
        {"a label on the top button still clicks it", false,
         [](Button&, Button& b) {
             // The label has no rect transform and so fills the button, which puts it under the
             // finger. It has no click handler of its own, so the click must go up to b.
             Object* label = Object::Create("label", &b.transform());
             label->AddComponent<engine::Text>()->raycastTarget = true;
         },
         "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeEventSystem();
        clicks.clear();
        Object& first = MakeCanvas("first")->gameObject();
        Object& second = c.twoCanvases ? MakeCanvas("second")->gameObject() : first;
        Button* a = MakeButton("a", first, {500, 500});
        Button* b = MakeButton("b", second, {550, 520});
        c.arrange(*a, *b);
        world().Step();
        // The buttons overlap: a covers x 400 to 600 and b 450 to 650, and in height they share
        // 470 to 550. The point lies in both, so stacking order alone decides.
        Tap({525, 510});
        // Comparing the whole list also proves that the covered button got nothing.
        EXPECT_EQ(clicks, Strings{c.winner});
    }
}

TEST_F(UiTest, HiddenDisabledOrReplacedButtonsAreNotClicked) {
    struct Case {
        const char* name;
        // Applied to the finished button before the step, so the tap meets the changed state.
        std::function<void(Button& b)> change;
        bool clicked;
    };
    // The first row is the control: it proves that the tap lands, without which the other rows
    // would pass for the wrong reason. Replacing the event drops the listener that came with it,
    // so a click has nobody to tell.
    const Case cases[] = {
        {"as made", [](Button&) {}, true},
        {"object inactive", [](Button& b) { b.gameObject().SetActive(false); }, false},
        {"parent inactive", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }, false},
        {"button disabled", [](Button& b) { b.SetEnabled(false); }, false},
        {"not interactable", [](Button& b) { b.interactable = false; }, false},
        {"image not a raycast target", [](Button& b) { b.GetComponent<engine::Image>()->raycastTarget = false; }, false},
        {"canvas disabled", [](Button& b) { b.transform().root()->gameObject().GetComponent<engine::Canvas>()->SetEnabled(false); }, false},
        {"event replaced by an empty one", [](Button& b) { b.onClick = engine::SceneEvent<>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeEventSystem();
        clicks.clear();
        Object& canvas = MakeCanvas("canvas")->gameObject();
        // The panel stands between canvas and button so that one row can switch off a parent
        // without touching the canvas. It has no image and catches no taps itself.
        Button* b = MakeButton("b", *MakeRect("panel", canvas, {540, 1170}, {1080, 2340}), {540, 1170});
        c.change(*b);
        world().Step();
        Tap({540, 1170});
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u);
    }
}

// Every pointer event it gets, as "Down a", "Drag", "Up", "Click".
class PointerProbe : public engine::Component, public engine::PointerHandler {
public:
    Strings events;
    // Names the object that was hit, which may be a child of the one holding this handler.
    void OnPointerDown(const engine::PointerEvent& e) override { events.push_back("Down " + e.pressed->name); }
    void OnPointerUp(const engine::PointerEvent&) override { events.push_back("Up"); }
    void OnPointerClick(const engine::PointerEvent&) override { events.push_back("Click"); }
    void OnDrag(const engine::PointerEvent& e) override {
        // The x distance moved since the previous event, cut to a whole number so it can be
        // compared as text: from 150 to 800 gives 650.
        events.push_back("Drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
};

TEST_F(UiTest, AClickIsAPressAndReleaseOverTheSameHandler) {
    Object& canvas = MakeCanvas("canvas")->gameObject();
    Object* a = MakeRect("a", canvas, {200, 200}, {200, 200});
    a->AddComponent<engine::Image>();
    auto* probe = a->AddComponent<PointerProbe>();
    // Counted from the bottom left of `a` at (100, 100), the icon is centred on (200, 200) and
    // covers 175 to 225. A press at (150, 150) therefore hits `a` itself, one at (200, 200) the
    // icon.
    Object* icon = MakeRect("icon", *a, {100, 100}, {50, 50});
    icon->AddComponent<engine::Image>();
    MakeRect("other", canvas, {800, 800}, {200, 200})->AddComponent<engine::Image>();
    auto& in = InputModule::Get();

    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // down at the first point, moved through the rest
        bool cancel;
        Strings events;
    };
    // Leaving does not lose the press: back over `a` at the release, the click still comes, after
    // drags of 650 and 800 to 160 = -640. A cancelled touch gives Up without Click. A press that
    // began on `other` never concerns the probe, even when released over it.
    const Case cases[] = {
        {"a tap on a child bubbles up", {{200, 200}}, false, {"Down icon", "Up", "Click"}},
        {"released elsewhere", {{150, 150}, {800, 800}}, false, {"Down a", "Drag 650", "Up"}},
        {"away and back", {{150, 150}, {800, 800}, {160, 150}}, false, {"Down a", "Drag 650", "Drag -640", "Up", "Click"}},
        {"cancelled over it", {{150, 150}}, true, {"Down a", "Up"}},
        {"pressed elsewhere and released over it", {{800, 800}, {150, 150}}, false, {}},
    };
    // The cases share one world and reuse finger 3, so each has to end its touch before the next
    // begins; just the event list is cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->events.clear();
        in.BeginTouch(3, c.path[0]);
        world().Step();
        // A path of one point makes no moves, which is why the plain tap reports no drag.
        for (size_t i = 1; i < c.path.size(); ++i) {
            in.MoveTouch(3, c.path[i]);
            world().Step();
        }
        if (c.cancel) in.CancelTouch(3);
        else in.EndTouch(3);
        world().Step();
        EXPECT_EQ(probe->events, c.events);
    }
}

TEST_F(UiTest, TellsWhetherAFingerIsOverTheInterface) {
    Object& canvas = MakeCanvas("canvas")->gameObject();
    MakeButton("button", canvas, {200, 200});
    Object* glass = MakeRect("glass", canvas, {800, 800}, {200, 200});
    glass->AddComponent<engine::Image>();
    // The image alone would catch the touch; the group makes it transparent to touches.
    glass->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EventSystem* es = EventSystem::current();
    // Stops the test here on failure, because the pointer is used below.
    ASSERT_NE(es, nullptr);

    auto& in = InputModule::Get();
    in.BeginTouch(1, {200, 200});
    in.BeginTouch(2, {600, 600});
    in.BeginTouch(3, {800, 800});
    world().Step();
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    EXPECT_FALSE(es->IsPointerOverGameObject(2));  // nothing there
    EXPECT_FALSE(es->IsPointerOverGameObject(3));  // a group that lets touches through
    EXPECT_FALSE(es->IsPointerOverGameObject(9));  // no such finger
    EXPECT_TRUE(es->IsPointerOverGameObject());    // the primary pointer is finger 1
    in.EndTouch(1);
    // The first step handles the release and the second lets another finger take over as primary
    // pointer.
    world().Step();
    world().Step();
    EXPECT_FALSE(es->IsPointerOverGameObject());  // now finger 2, over nothing
}

TEST_F(UiTest, WithoutACurrentEventSystemNothingIsClicked) {
    Object& canvas = MakeCanvas("canvas")->gameObject();
    MakeButton("b", canvas, {200, 200});
    EventSystem* es = EventSystem::current();
    // Takes effect at once: there is no current event system on the next line, without a step.
    es->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap({200, 200});
    EXPECT_TRUE(clicks.empty());

    // The next one enabled becomes current.
    MakeEventSystem();
    Tap({200, 200});
    // A single entry also shows that the tap made in the meantime was not stored up and delivered
    // later.
    EXPECT_EQ(clicks, Strings{"b"});
}

TEST_F(UiTest, TogglesAndScrollbarsReportChangesOnly) {
    Object& canvas = MakeCanvas("canvas")->gameObject();
    Object* o = MakeRect("toggle", canvas, {200, 200}, {100, 100});
    o->AddComponent<engine::Image>();
    auto* toggle = o->AddComponent<engine::Toggle>();
    Strings seen;
    // Records words instead of flags so that toggle and scrollbar events share one list and their
    // order is checked as well.
    toggle->onValueChanged.AddListener(nullptr, [&](bool v) { seen.push_back(v ? "on" : "off"); });
    auto* bar = Object::Create("bar", &canvas.transform())->AddComponent<engine::Scrollbar>();
    // to_string writes six decimals, 1.000000, and the first four characters leave 1.00.
    bar->onValueChanged.AddListener(nullptr, [&](float v) { seen.push_back("bar " + std::to_string(v).substr(0, 4)); });
    world().Step();

    Tap({200, 200});
    // The tap has just turned it on.
    toggle->SetIsOn(true);  // unchanged: no event
    Tap({200, 200});
    // The last tap must neither flip the toggle nor raise an event, which is why isOn is still
    // false at the end.
    toggle->interactable = false;
    Tap({200, 200});
    // Clamped to 1 and reported as 1.00, so setting 1 straight after is no change and stays
    // silent.
    bar->SetValue(1.5f);
    bar->SetValue(1);
    bar->SetValue(0.25f);
    EXPECT_EQ(seen, (Strings{"on", "off", "bar 1.00", "bar 0.25"}));
    EXPECT_FALSE(toggle->isOn);
}

TEST_F(UiTest, AnInputFieldTakesTypingWhileFocusedAndEndsItsEditOnce) {
    Object& canvas = MakeCanvas("canvas")->gameObject();
    Object* o = MakeRect("name", canvas, {200, 200}, {300, 80});
    o->AddComponent<engine::Image>();
    auto* field = o->AddComponent<engine::InputField>();
    Strings ended;
    field->onEndEdit.AddListener(nullptr, [&](std::string s) { ended.push_back(s); });
    // Somewhere else to press. Its click is recorded too, showing that the press which ends an
    // edit still works as a click.
    MakeButton("ok", canvas, {700, 700});
    auto& in = InputModule::Get();
    world().Step();

    // Must be dropped and not kept for later: the first edit below starts from an empty field.
    in.TypeText("ignored");  // not focused yet
    world().Step();
    Tap({200, 200});
    EXPECT_TRUE(field->isFocused());
    // The backspace removes the e, so Mi and ia make Miia. The newline ends the edit and does not
    // enter the text.
    in.TypeText("Mie\bia\n");
    world().Step();
    EXPECT_EQ(field->text, "Miia");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, Strings{"Miia"});

    // Pressing elsewhere ends the edit; so does hiding the field.
    Tap({200, 200});
    // Focusing again keeps the old text and typing goes on at its end: Miia!.
    in.TypeText("!");
    world().Step();
    Tap({700, 700});
    Tap({200, 200});
    // Ends the third edit straight away, with no step. It is reported although nothing was typed.
    o->SetActive(false);
    EXPECT_EQ(ended, (Strings{"Miia", "Miia!", "Miia!"}));
    EXPECT_EQ(clicks, Strings{"ok"});
}

// Each case builds an element on a canvas of 1000 by 2000 pixels and gives the bottom left and top
// right corner expected on screen.
TEST_F(UiTest, RectsArePlacedByAnchorsPivotSizeAndTheParentChain) {
    struct Case {
        const char* name;
        std::function<Object*(Object& canvas)> make;
        glm::vec2 min, max;  // screen pixels
    };
    // The position places the pivot relative to the anchors, and the size is added to the area
    // they span. On stretched anchors a size of -100 thus leaves 1000 - 100 = 900 pixels, from 50
    // to 950.
    auto rect = [](Object& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 size, glm::vec2 pos) {
        Object* o = Object::Create("e", &parent.transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return o;
    };
    const glm::vec2 c(0.5f), zero(0.0f), one(1.0f);
    const Case cases[] = {
        {"point anchor, centred pivot", [&](Object& p) { return rect(p, zero, zero, c, {100, 50}, {200, 300}); }, {150, 275}, {250, 325}},
        {"stretched, inset by a negative size",
         [&](Object& p) { return rect(p, zero, one, c, {-100, -200}, zero); }, {50, 100}, {950, 1900}},
        {"top right corner, pivot at its own corner",
         [&](Object& p) { return rect(p, one, one, one, {100, 100}, {-10, -10}); }, {890, 1890}, {990, 1990}},
        {"stretched inside a fixed parent",
         [&](Object& p) {
             // The parent is 400 square around (500, 1000), so it covers 300 to 700 and 800 to
             // 1200. Anchors from 0 to 0.5 across and 0 to 1 up take its left half, and zero size
             // adds nothing.
             return rect(*rect(p, c, c, c, {400, 400}, zero), zero, {0.5f, 1}, c, zero, zero);
         },
         {300, 800}, {500, 1200}},
        {"scaled by its transform about the pivot",
         [&](Object& p) {
             Object* o = rect(p, zero, zero, c, {100, 100}, {500, 1000});
             // The pivot is in the middle, so doubling 450 to 550 grows both ways and gives 400 to
             // 600.
             o->transform().localScale = glm::vec3(2.0f);
             return o;
         },
         {400, 900}, {600, 1100}},
        {"no rect transform fills its parent",
         [&](Object& p) { return Object::Create("plain", &rect(p, zero, zero, zero, {300, 200}, {10, 20})->transform()); },
         {10, 20}, {310, 220}},
        {"a reference resolution scales the canvas",
         [&](Object& p) {
             // Half the screen in both directions, so a canvas unit is two pixels: position 10
             // lands at 20 and size 100 becomes 200, ending at 220.
             p.GetComponent<engine::Canvas>()->referenceResolution = {500, 1000};
             return rect(p, zero, zero, zero, {100, 100}, {10, 10});
         },
         {20, 20}, {220, 220}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Restart();
        // The expected corners hold for this size alone, so it is set in every case before the
        // canvas is made.
        engine::Screen::SetSize(1000, 2000);
        Object& canvas = MakeCanvas("canvas")->gameObject();
        Object* e = k.make(canvas);
        // Asked for without a step, so the layout has to be worked out from the current fields on
        // the call.
        auto quad = UiLayout::ScreenQuadOf(*e);
        ASSERT_TRUE(quad.has_value());
        // Corner 0 is the bottom left and corner 2 the top right, opposite each other, which is
        // enough to fix an unturned rect.
        EXPECT_NEAR(quad->corners[0].x, k.min.x, 1e-3);
        EXPECT_NEAR(quad->corners[0].y, k.min.y, 1e-3);
        EXPECT_NEAR(quad->corners[2].x, k.max.x, 1e-3);
        EXPECT_NEAR(quad->corners[2].y, k.max.y, 1e-3);
        EXPECT_NEAR(quad->center.x, (k.min.x + k.max.x) / 2, 1e-3);
        EXPECT_NEAR(quad->center.y, (k.min.y + k.max.y) / 2, 1e-3);
    }
}

TEST_F(UiTest, ATurnedElementCatchesTapsInsideItsTurnedRect) {
    Object& canvas = MakeCanvas("canvas")->gameObject();
    engine::Button* b = MakeButton("bar", canvas, {500, 500}, {400, 40});
    // Turning 400 by 40 about the centre leaves x 480 to 520 and y 300 to 700.
    b->transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    world().Step();
    // This point is inside the turned shape but outside the original one, and the next is the
    // reverse. One click therefore proves that the turn is taken into account.
    Tap({500, 680});
    Tap({680, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"bar"});
    // One pixel left of the canvas, which has no turn, must count as outside.
    EXPECT_FALSE(UiLayout::ScreenQuadOf(canvas)->Contains({-1, 5}));
}

TEST_F(UiTest, WorldSpaceCanvasesAreHitThroughTheMainCamera) {
    engine::Canvas* canvas = MakeCanvas("bubble", 0, engine::CanvasRenderMode::WorldSpace);
    auto* rt = canvas->gameObject().AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    canvas->transform().localPosition = {0, 0, 10};
    canvas->transform().localScale = glm::vec3(0.01f);  // 2 x 1 world units
    // Without a rect transform the button fills the canvas, 200 by 100 units at a scale of 0.01.
    Object* button = Object::Create("option", &canvas->transform());
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener(nullptr, [this] { clicks.push_back("option"); });
    world().Step();

    // No camera sees it yet.
    EXPECT_FALSE(UiLayout::ScreenQuadOf(*button).has_value());
    Tap({540, 1170});
    EXPECT_TRUE(clicks.empty());

    Object* eye = Object::Create("camera");
    // The tag is what makes this the main camera, the one that world-space canvases are projected
    // through. It stays at the origin, with the canvas 10 units ahead.
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    world().Step();
    ASSERT_TRUE(UiLayout::ScreenQuadOf(*button).has_value());
    Tap({540, 1170});  // the middle of the screen, where the canvas is
    // Missing the canvas must not click, so the list below still holds one entry from the tap
    // before.
    Tap({540, 2000});  // above it
    EXPECT_EQ(clicks, std::vector<std::string>{"option"});
}

}  // namespace
}  // namespace coretest
