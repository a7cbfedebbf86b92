/*
 * Tests the end of a dress-code run, where the popularity decides on which of five floors the
 * heroine stops and what is paid, and the wiring of a location's choice canvas. The floor rules
 * are checked first as plain functions, then through RunwayEnd, which builds floors, interface and
 * body without a scene and collects every ArcadeEnd payload. Control runs from SetMultiplierFloor,
 * called floor by floor, to a stop, then after timed waits to the single payment.
 * PopularityBar::Popularity and CharacterSetter::CurrentChar are static, so they must be set
 * before the floors are walked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/characters/CharSetTiming.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/HumanDressCode.h"
#include "game/characters/Waypoint.h"
#include "game/modes/LevelBaseDC.h"
#include "game/modes/LevelSettings.h"
#include "game/modes/Lv_Common.h"
#include "game/ui/PopularityBar.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

const std::string kController = std::string(MIA_SOURCE_DIR) + "/data/animators/DressCode.json";

TEST(DressCodeFloorsTest, FloorsAndMultipliersFollowSinglePrecision) {
    struct Floor {
        float val;
        int index;
    } floors[] = {{0.0f, 0}, {0.2f, 1}, {0.4f, 2}, {0.6f, 3}, {0.8f, 4}};
    for (const Floor& f : floors) EXPECT_EQ(Lv_Common::FloorIndex(f.val), f.index) << f.val;

    struct Pay {
        float popularity;
        // The edges are not even: 0.4 and 0.8 still pay the lower multiplier, while 0.6 already
        // pays 4. A change in the order of the float arithmetic can move a value across an edge,
        // so these rows fix where each one falls. Anything above 1 pays 5.
        int multiplier;
    } pays[] = {{0.0f, 1}, {0.1f, 1}, {0.3f, 2}, {0.4f, 2}, {0.5f, 3}, {0.6f, 4},
                {0.7f, 4}, {0.8f, 4}, {0.81f, 5}, {1.0f, 5}, {1.5f, 5}};
    for (const Pay& p : pays) EXPECT_EQ(Lv_Common::Multiplier(p.popularity), p.multiplier) << p.popularity;

    // A floor covers 0.2 of popularity from its own val upwards: 0.42 passes the floor at 0.2 and
    // stops on the one at 0.4. Popularity above 1 counts as full, so 1.3 stops on the last floor
    // and not before.
    struct Stop {
        float popularity, val;
        bool stops;
    } stops[] = {{0.42f, 0.2f, false}, {0.42f, 0.4f, true}, {0.1f, 0.0f, true},
                 {1.3f, 0.6f, false}, {1.3f, 0.8f, true}, {0.95f, 0.8f, true}};
    for (const Stop& s : stops) EXPECT_EQ(Lv_Common::StopsOn(s.popularity, s.val), s.stops) << s.popularity << " " << s.val;
}

// The runway's end without a scene: five floor pairs, the mode's interface and a body.
struct RunwayEnd {
    engine::World world;
    Lv_Common* common = nullptr;
    Object* canvas = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<Object*> off, on;
    std::vector<int> paid;

    // Without the defs object, canvas stays null, so only tests that keep the default may read it.
    explicit RunwayEnd(bool withDefs = true) {
        if (withDefs) {
            Object* defs = Object::Create("DressCodeDefs");
            canvas = Object::Create("Canvas", &defs->transform());
        }
        Object* body = Object::Create("Body");
        animator = body->AddComponent<engine::Animator>();
        EXPECT_TRUE(animator->SetController(kController));
        body->AddComponent<QZGameBase::HumanDressCode>();
        // The body is registered as the current character before the first world step and before
        // any floor is reached.
        CharacterSetter::CurrentChar = engine::Ref<Object>(body);
        Object* end = Object::Create("End");
        common = end->AddComponent<Lv_Common>();
        for (int i = 0; i < 5; ++i) {
            off.push_back(Object::Create("Off" + std::to_string(i)));
            // Each pair starts lit, with the off object hidden and the on object shown. A dark
            // floor at the end therefore shows that the code under test switched it.
            off.back()->SetActive(false);
            on.push_back(Object::Create("On" + std::to_string(i)));
            common->floorsOff.emplace_back(off.back());
            common->floorsOn.emplace_back(on.back());
        }
        Events::AddEvent(EventName::ArcadeEnd,
                         Events::Listener::FromFunction([this](const engine::Boxed& b) { paid.push_back(b.AsInt()); }, "paid"));
        world.Step();
    }
    // Each floor's waypoint in turn, `frames` apart.
    void WalkFloors(int frames) {
        for (float val : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
            common->SetMultiplierFloor(val);
            world.StepFrames(frames);
        }
    }
    // Both halves of the pair must agree; a floor with both objects shown or both hidden does not
    // count as lit.
    bool Lit(int i) const { return on[static_cast<size_t>(i)]->activeSelf() && !off[static_cast<size_t>(i)]->activeSelf(); }
};

// She stops on the third floor (popularity 0.5): the floors before and after it go dark, the
// interface goes, she waits, and one ArcadeEnd pays 3 about 1.275 s after the stop. Later floors
// and an ArcadeFail during the stop change nothing.
TEST(DressCodeFloorsTest, TheRunEndsOnceOnTheFloorItsPopularityReaches) {
    RunwayEnd r;
    // With 0.5 she passes the floors at 0 and 0.2 and stops on the one at 0.4, which covers 0.4 to
    // 0.6.
    PopularityBar::Popularity = 0.5f;
    for (float val : {0.0f, 0.2f, 0.4f}) {
        r.common->SetMultiplierFloor(val);
        r.world.StepFrames(3);
    }
    EXPECT_TRUE(r.common->stopped());
    EXPECT_FLOAT_EQ(r.animator->GetFloat("WalkSpeed"), 1.5f);
    // From here to the next step the run is stopped but not yet paid, the time in which a late
    // fail or another floor could disturb the result.
    Events::InvokeEvent(EventName::ArcadeFail);
    r.common->SetMultiplierFloor(0.6f);
    r.common->SetMultiplierFloor(0.8f);
    EXPECT_TRUE(r.paid.empty());
    // With the 3 frames stepped in the loop this makes 21 frames, or 0.35 s, after the stop: the
    // interface is gone but the payment is still to come.
    r.world.StepFrames(18);  // 0.275 s after the stop, and a little
    EXPECT_FALSE(r.canvas->activeSelf());
    EXPECT_TRUE(r.paid.empty());
    // Now 81 frames, or 1.35 s, have passed since the stop, just beyond the 1.275 s at which the
    // payment is due.
    r.world.StepFrames(60);
    ASSERT_EQ(r.paid, std::vector<int>{3});
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Waiting") ||
                r.animator->GetNextAnimatorStateInfo(0).IsName("Waiting"));
    std::vector<bool> lit;
    for (int i = 0; i < 5; ++i) lit.push_back(r.Lit(i));
    EXPECT_EQ(lit, (std::vector<bool>{false, false, true, false, false}));
    // Walking all the floors again, then waiting longer than a payment takes, would bring a second
    // entry if the end could be reached twice.
    r.WalkFloors(30);
    r.world.StepFrames(120);
    EXPECT_EQ(r.paid, std::vector<int>{3});
}

TEST(DressCodeFloorsTest, AFailedRunStopsOnNoFloorUntilRevived) {
    RunwayEnd r;
    // In a run that has not failed, 0.1 would stop on the very first floor, so the empty list
    // below is due to ArcadeFail alone.
    PopularityBar::Popularity = 0.1f;
    Events::InvokeEvent(EventName::ArcadeFail);
    r.WalkFloors(5);
    r.world.StepFrames(120);
    EXPECT_TRUE(r.paid.empty());
    EXPECT_FALSE(r.common->stopped());

    Events::InvokeEvent(EventName::Resurrect);
    PopularityBar::Popularity = 1.2f;  // above the top: counts as full, pays at most 5
    r.WalkFloors(5);
    r.world.StepFrames(120);
    EXPECT_EQ(r.paid, std::vector<int>{5});
    EXPECT_TRUE(r.Lit(4));
}

TEST(DressCodeFloorsTest, AMissingInterfaceIsLoggedOnceAndTheRunStillEnds) {
    RunwayEnd r(/*withDefs=*/false);
    std::vector<std::string> warnings;
    int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        // Only warnings and errors that name the missing object count, so other log output cannot
        // disturb the result.
        if (level != engine::LogLevel::Info && text.find("DressCodeDefs") != std::string::npos) warnings.push_back(text);
    });
    PopularityBar::Popularity = 0.3f;
    r.WalkFloors(10);
    r.world.StepFrames(120);
    // The sink writes into the local warnings vector by reference, so it must be removed before
    // that vector goes out of scope.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(r.paid, std::vector<int>{2});
}

// A location script that only records what the choice buttons ask of it.
class RecordingLevel : public LevelBaseDC {
public:
    std::vector<std::string> calls;
    // Neither override calls the base class, so a press leaves nothing but its text, and the index
    // shows which character was passed on.
    void SelectCorrectChar(int index) override { calls.push_back("correct " + std::to_string(index)); }
    void SelectWrongChar(int index) override { calls.push_back("wrong " + std::to_string(index)); }
};

TEST(DressCodeFloorsTest, LocationSettingsWireTheChoiceCanvasAndThePriority) {
    struct Case {
        LevelSettings::CorrectOption correct;
        bool pressLeft;
        std::string want;
    } cases[] = {{LevelSettings::CorrectOption::Left, true, "correct 3"},
                 {LevelSettings::CorrectOption::Left, false, "wrong 5"},
                 {LevelSettings::CorrectOption::Right, true, "wrong 3"},
                 {LevelSettings::CorrectOption::Right, false, "correct 5"}};
    for (const Case& c : cases) {
        engine::World world;
        Object* canvas = Object::Create("Selection");
        canvas->SetActive(false);
        auto* timing = canvas->AddComponent<CharSetTiming>();
        auto part = [canvas](const char* name) { return Object::Create(name, &canvas->transform()); };
        timing->locationText = part("Location")->AddComponent<engine::Text>();
        Object* left = part("Left");
        Object* right = part("Right");
        timing->leftButton = left->AddComponent<engine::Button>();
        timing->rightButton = right->AddComponent<engine::Button>();
        timing->leftCharacterImage = left->AddComponent<engine::Image>();
        timing->rightCharacterImage = right->AddComponent<engine::Image>();
        timing->leftCharacterText = part("LeftCaption")->AddComponent<engine::Text>();
        timing->rightCharacterText = part("RightCaption")->AddComponent<engine::Text>();

        Object* location = Object::Create("Location");
        // The location stays off while its fields are filled in, because the settings read them
        // when they wake. The canvas stays off throughout, so the wiring must also work on a
        // hidden canvas.
        location->SetActive(false);
        auto* level = location->AddComponent<RecordingLevel>();
        Object* points = Object::Create("Waypoints", &location->transform());
        // This component is never handed to the settings; they have to find it below the location
        // themselves to pass on the priority.
        auto* parent = points->AddComponent<QZGameBase::WaypointParent>();
        auto* settings = location->AddComponent<LevelSettings>();
        settings->levelContoller = level;
        settings->canvasSet = canvas;
        settings->priority = 4;
        settings->location = "Pool Party";
        settings->correctOption = c.correct;
        // The index belongs to the side and the verdict to correctOption. With Right as the
        // correct option, the left button still passes 3 but calls SelectWrongChar.
        settings->leftCharacterIndex = 3;
        settings->rightCharacterIndex = 5;
        settings->leftCharacterSprite = "biker";
        settings->rightCharacterSprite = "glam";
        settings->leftCharacterText = "Biker";
        settings->rightCharacterText = "Glam";
        location->SetActive(true);  // wakes the settings

        EXPECT_EQ(level->canvasSelectionSet.Get(), canvas);
        EXPECT_EQ(parent->priority, 4);
        EXPECT_EQ(timing->locationText->text, "Pool Party");
        EXPECT_EQ(timing->leftCharacterImage->sprite, "biker");
        EXPECT_EQ(timing->rightCharacterText->text, "Glam");
        (c.pressLeft ? timing->leftButton : timing->rightButton)->onClick.Invoke();
        EXPECT_EQ(level->calls, std::vector<std::string>{c.want});
    }
}

}  // namespace
