/*
 * Plays every dress-code run from its scene to its payment and checks what each location sets in
 * motion. Locations() is a table with one row per location: which choice is right, how long to
 * wait after each of the two taps, and the checks to make then. The parameterized test loads one
 * run, works through its rows in the order she walks past them, and then waits for the reward
 * floors. The checks read live scene objects by path, so they hold only at the moment the test
 * calls them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/PhysicsBasedObjectFollow.h"
#include "game/modes/LevelBaseDC.h"
#include "game/modes/Lv_Common.h"
#include "game/ui/PopularityBar.h"
#include "tests/game/DressCodeRun.h"

namespace {

using namespace dresscode;
using engine::Object;

// One row of the table. The run number selects the scene, and the slot gives the start along the
// runway: slot 0 begins at z = -8 and slot 1 at -25, with the walk going towards -z.
struct Location {
    int run, slot;
    // Object names are built from the key: "Loc_" plus the key is the location's root, and the key
    // plus "_Selection" its choice canvas.
    std::string key;
    bool leftIsRight;  // the left choice is the right one
    double firstWait;  // game seconds between the first tap and the first check
    std::function<void(const std::string& loc)> first;
    double secondWait;
    std::function<void(const std::string& loc)> second;
    // May be null, and the test looks before calling it; the two checks above are called without a
    // look and must be set.
    std::function<void(Runway&, const std::string& loc)> after;  // once she has left the location
    // Rows that leave this out get 14. In slot 0 that puts the second tap at -8 - 14 = -22.
    float spot2 = 14;  // the second decision's spot, from the location's start
};

void Admired(const std::string& loc, const std::string& person) {
    EXPECT_TRUE(Playing(loc + "/" + person + "/Hearts")) << person;
}

// The lambdas capture nothing and look up their objects when they run, so the table can be built
// before anything in the scene has moved.
std::vector<Location> Locations() {
    return {
        {1, 0, "Lockers", true, 0.1,
         [](const std::string& l) {
             Admired(l, "Lockers_Boy1");
             EXPECT_TRUE(Playing(l + "/Lockers_Girl1/Hearts"));
             EXPECT_TRUE(Bool(l + "/Lockers_Girl1", "Disbelief"));
             // The kiss plays on upper layer 3, so the walk on the base layer goes on beneath it.
             EXPECT_TRUE(InState(Runway::HeroineAnimator(), "Blow Kiss", 3));
         },
         0.1,
         [](const std::string& l) {
             Admired(l, "Lockers_Boy2");
             EXPECT_TRUE(Bool(l + "/Lockers_Girl2", "Disbelief"));
         },
         nullptr},
        {1, 1, "Classroom", false, 0.1,
         [](const std::string& l) {
             EXPECT_TRUE(Playing(l + "/Classroom_Classmate1/Stars"));
             Admired(l, "Classroom_Classmate1");
         },
         0.1,
         [](const std::string& l) {
             EXPECT_TRUE(Playing(l + "/Classroom_Classmate2/Stars"));
             // This is the weight the hand is heading for, which is set at once, so the check need
             // not wait for the hand to arrive.
             EXPECT_FLOAT_EQ(Get<HandIKTarget>(l + "/Classroom_Classmate2")->leftHandWeightTarget, 1.0f);
             Admired(l, "Classroom_NotebookGirl");
             EXPECT_TRUE(At(l + "/Classroom_Notebook")->activeSelf());
         },
         nullptr},
        {2, 0, "Moto", false, 1.0,
         [](const std::string& l) {
             EXPECT_EQ(Runway::Heroine()->transform().parent(), &At(l + "/Moto_Bike/Moto_Seat")->transform());
             // While she is a child of the seat the bike carries her; root motion from her own
             // animation would move her off it.
             EXPECT_FALSE(Runway::HeroineAnimator()->applyRootMotion);
             // She now hangs below the bike, so her full path has changed; the short name still
             // finds her because At also matches the tail of a path.
             EXPECT_FLOAT_EQ(Get<HandIKTarget>("Body3")->rightHandWeightTarget, 1.0f);  // hands on the bars
             EXPECT_LT(At(l + "/Moto_Bike")->transform().position().z, Runway::Root(0) - 9.0f);  // riding off
         },
         0.5,
         [](const std::string& l) { EXPECT_GT(At(l + "/Moto_Bike")->transform().forward().y, 0.1f); },  // the wheelie
         [](Runway& r, const std::string& l) {
             // The moment she gets off is not fixed, so this waits up to 10 s for it. A failed
             // ASSERT leaves only this lambda, and the test itself goes on.
             ASSERT_TRUE(r.game.RunUntil([] { return Runway::Heroine()->transform().parent() == nullptr; }, 10).done());
             // Gives the hands and the walk time to return to normal before they are checked.
             r.game.StepSeconds(0.5);
             EXPECT_TRUE(Runway::HeroineAnimator()->applyRootMotion);
             EXPECT_FLOAT_EQ(Get<HandIKTarget>("Body3")->rightHandWeightTarget, 0.0f);
             Admired(l, "Moto_Biker");
         },
         12},
        {2, 1, "Pool", true, 0.1, [](const std::string& l) { Admired(l, "Pool_Lifeguard"); }, 0.1,
         [](const std::string& l) {
             Admired(l, "Pool_Swimmer");
             // She dived on the way, walking well: the splash went off at the near spot.
             auto* splash = Get<engine::ParticleSystem>(l + "/Pool_SplashRoot/Pool_Splash");
             // A time above 0 proves that the splash has played, even if it has ended by now.
             EXPECT_GT(splash->time(), 0.0f);
             EXPECT_NEAR(splash->transform().localPosition.z, 42.795166f, 1e-4f);
         },
         nullptr},
        {3, 0, "Paint", true, 0.5,
         [](const std::string& l) {
             auto* canvas = Get<engine::Renderer>(l + "/Paint_Canvas1");
             // Stops here if the second material slot is empty, because the next line reads the
             // material's name.
             ASSERT_NE(canvas->GetMaterial(1).Get(), nullptr);
             EXPECT_EQ(canvas->GetMaterial(1)->name(), "DC_CanvasPainted");
             EXPECT_TRUE(Playing(l + "/Paint_Canvas1/Paint_Canvas1_Splash"));
             EXPECT_FALSE(Playing(l + "/Paint_Artist/Hearts"));  // the artist's hearts wait 3 s
         },
         0.5,
         [](const std::string& l) {
             EXPECT_EQ(Get<engine::Renderer>(l + "/Paint_Canvas2")->GetMaterial(1)->name(), "DC_CanvasPainted");
             Admired(l, "Paint_Teacher");
             // Not yet playing at the first check; by now the artist's delay has run out.
             Admired(l, "Paint_Artist");
         },
         nullptr},
        {3, 1, "Studio", false, 0.4,
         [](const std::string& l) {
             EXPECT_TRUE(Playing(l + "/Studio_SingLoop"));
             EXPECT_TRUE(Playing(l + "/Studio_SingOnce"));
             EXPECT_NEAR(At(l + "/Studio_Mic")->transform().localScale.y, 0.4f, 1e-4f);
         },
         0.4,
         [](const std::string& l) {
             EXPECT_TRUE(Runway::HeroineAnimator()->GetBool("Guitar"));
             // The second tap swaps the props: the microphone must go as the guitar appears.
             EXPECT_FALSE(At(l + "/Studio_Mic")->activeSelf());
             EXPECT_TRUE(At(l + "/Studio_Guitar")->activeSelf());
             Admired(l, "Studio_Fan");
         },
         [](Runway&, const std::string& l) { EXPECT_FALSE(At(l + "/Studio_Guitar")->activeSelf()); }},
        {4, 0, "Punks", true, 0.8,
         [](const std::string& l) {
             EXPECT_TRUE(At(l + "/Punks_Guitar")->activeSelf());
             EXPECT_NEAR(At(l + "/Punks_Guitar")->transform().localScale.y, 1.0f, 1e-4f);
             EXPECT_TRUE(Playing(l + "/Punks_MusicLoop"));
             EXPECT_TRUE(Runway::HeroineAnimator()->GetBool("PunkGuitar"));
         },
         1.8,
         [](const std::string& l) {
             EXPECT_TRUE(Playing(l + "/Punks_Break"));
             // The longer wait before this check lets the guitar be broken, after which the
             // playing pose has to end.
             EXPECT_FALSE(Runway::HeroineAnimator()->GetBool("PunkGuitar"));
         },
         nullptr},
        {4, 1, "Rave", false, 0.3,
         [](const std::string&) { EXPECT_TRUE(InState(Runway::HeroineAnimator(), "StepHipHopDance")); }, 0.6,
         [](const std::string& l) {
             // As with the bike, she becomes a child of what carries her, here a mount point on
             // the dancer.
             EXPECT_EQ(Runway::Heroine()->transform().parent(), &At(l + "/Rave_Dancer/Rave_MountTarget")->transform());
             EXPECT_TRUE(InState(Get<engine::Animator>(l + "/Rave_Dancer"), "Walk"));
         },
         [](Runway& r, const std::string&) {
             ASSERT_TRUE(r.game.RunUntil([] { return Runway::Heroine()->transform().parent() == nullptr; }, 10).done());
             r.game.StepSeconds(0.5);
             EXPECT_TRUE(Runway::HeroineAnimator()->applyRootMotion);
             EXPECT_TRUE(InState(Runway::HeroineAnimator(), "Catwalk Walking"));
         }},
        {5, 0, "Stadium", true, 0.2,
         [](const std::string& l) {
             EXPECT_TRUE(InState(Get<engine::Animator>(l + "/Stadium_Runner1"), "RunHard"));
             EXPECT_TRUE(InState(Runway::HeroineAnimator(), "RugbyJump"));
             Admired(l, "Stadium_Coach");
         },
         1.0,
         [](const std::string& l) {
             Admired(l, "Stadium_Player");
             // The throw's animation event let the ball go: one body of its own, flying to the goal.
             Object* ball = At("Stadium_Ball");
             ASSERT_NE(ball, nullptr);
             // At would also find a ball still held in a hand, since it matches path tails; the
             // missing parent is what proves the release.
             EXPECT_EQ(ball->transform().parent(), nullptr);
             EXPECT_NE(ball->GetComponent<engine::Rigidbody>(), nullptr);
             EXPECT_TRUE(ball->GetComponent<QZGameBase::PhysicsBasedObjectFollow>()->isSimulated);
         },
         nullptr},
        {5, 1, "Court", false, 0.4,
         [](const std::string&) {
             // Singing holds layer 3 at 1 and layer 2 at 0.2. The second tap must lower layer 3
             // again, or the raised arms would cover the cartwheel.
             EXPECT_FLOAT_EQ(Runway::HeroineAnimator()->GetLayerWeight(3), 1.0f);
             EXPECT_FLOAT_EQ(Runway::HeroineAnimator()->GetLayerWeight(2), 0.2f);
         },
         0.4,
         [](const std::string&) {
             EXPECT_FLOAT_EQ(Runway::HeroineAnimator()->GetLayerWeight(3), 0.0f);
             EXPECT_TRUE(InState(Runway::HeroineAnimator(), "CartWheel"));
         },
         nullptr},
        {6, 0, "Toilet", true, 0.1,
         [](const std::string& l) {
             auto* smoke = Get<engine::ParticleSystem>(l + "/Toilet_Smoker1/Toilet_Smoker1_Smoke");
             EXPECT_FALSE(smoke->isPlaying());
             // Stopping the emission alone would leave the smoke already in the air, so a count of
             // 0 shows that it was cleared as well.
             EXPECT_EQ(smoke->particleCount(), 0);
             // The first tap must affect only the first smoker; the second keeps smoking until the
             // next tap.
             EXPECT_TRUE(Playing(l + "/Toilet_Smoker2/Toilet_Smoker2_Smoke"));
             Admired(l, "Toilet_Smoker1");
         },
         0.1,
         [](const std::string& l) {
             EXPECT_FALSE(Playing(l + "/Toilet_Smoker2/Toilet_Smoker2_Smoke"));
             Admired(l, "Toilet_Smoker2");
         },
         nullptr},
        {6, 1, "Prom", false, 0.1,
         [](const std::string& l) {
             EXPECT_TRUE(Bool(l + "/Prom_Partner1", "Disbelief"));
             EXPECT_TRUE(Playing(l + "/Prom_Partner1/Hearts"));
             Admired(l, "Prom_Date1");
         },
         0.1,
         [](const std::string& l) {
             EXPECT_TRUE(Bool(l + "/Prom_Partner2", "Disbelief"));
             Admired(l, "Prom_Date2");
         },
         nullptr},
        {7, 0, "Wizard", true, 2.0,
         [](const std::string& l) {
             EXPECT_NEAR(At(l + "/Wizard_Book")->transform().position().y, 10.0f, 1e-3f);
             EXPECT_TRUE(Bool(l + "/Wizard_Book", "Floating"));
             EXPECT_TRUE(Bool(l + "/Wizard_Rival1", "Disbelief"));
             Admired(l, "Wizard_Student1");
         },
         2.2,
         [](const std::string& l) {
             float y = At(l + "/Wizard_Hinge/Wizard_Door")->transform().localEulerAngles().y;
             // The same angle can be read as 260 or as -100, and remainder brings both to -100
             // before the comparison.
             EXPECT_NEAR(std::remainder(y, 360.0f), -100.0f, 0.5f);
             EXPECT_TRUE(Bool(l + "/Wizard_Rival2", "Disbelief"));
             Admired(l, "Wizard_Student2");
         },
         nullptr},
    };
}

// The parameter is the number of the run, and so of the Arcade scene to load.
class DressCodeRunTest : public ::testing::TestWithParam<int> {};

// Each run opened on its own: every location's right choice, both decision taps and what the
// mini-games set off, then the reward floors and one ArcadeEnd paying the floor's multiplier.
TEST_P(DressCodeRunTest, EveryLocationPlaysItsMiniGamesAndTheRunPaysItsFloor) {
    const int run = GetParam();
    Runway r(run);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The rows of a run must stay in slot order. She only walks forward, so WalkTo returns at once
    // for a place already behind her and the tap would land in the wrong spot.
    for (const Location& loc : Locations()) {
        if (loc.run != run) continue;
        // Adds the location's key to each failure message, including those raised inside the
        // table's lambdas.
        SCOPED_TRACE(loc.key);
        const std::string path = "Loc_" + loc.key;
        r.Pick(loc.key, loc.slot, loc.leftIsRight);
        // The first decision spot is 8.5 past the start in every location: z = -16.5 in slot 0 and
        // -33.5 in slot 1.
        r.TapAt(Runway::Root(loc.slot) - 8.5f);
        r.game.StepSeconds(loc.firstWait);
        loc.first(path);
        r.TapAt(Runway::Root(loc.slot) - loc.spot2);
        r.game.StepSeconds(loc.secondWait);
        loc.second(path);
        if (loc.after) {
            // Locations are 17 apart, so this point lies 0.8 before the next one starts: she has
            // left this location but not yet met the next choice.
            ASSERT_TRUE(r.WalkTo(Runway::Root(loc.slot) - 16.2f));
            loc.after(r, path);
        }
    }
    EXPECT_EQ(r.Count("WrongSelection"), 0);
    EXPECT_EQ(r.Count("ArcadeFail"), 0);
    ASSERT_EQ(r.Do("until ArcadeEnd 60"), "");
    // Time for a second ArcadeEnd to turn up, which the count below would catch.
    r.game.StepSeconds(3);
    auto ends = r.game.Events("ArcadeEnd");
    ASSERT_EQ(ends.size(), 1u);
    // The meter froze before the floors, so what is paid is what the floor showed.
    int floor = r.game.Events("MultiplierSet").back()["payload"].get<int>();
    EXPECT_EQ(ends[0]["payload"].get<int>(), Lv_Common::Multiplier(PopularityBar::Popularity));
    // The MultiplierSet payload counts floors from 0 and the payment from 1, so stopping on floor
    // 2 pays 3.
    EXPECT_EQ(ends[0]["payload"].get<int>(), floor + 1);
    EXPECT_FALSE(At("DressCodeDefs/Canvas")->activeSelf());
}

// A new run needs its number here as well as rows in Locations(); with no rows, the loop would
// pass over it without checking a location. The name generator makes the tests appear as Arcade1
// to Arcade7.
INSTANTIATE_TEST_SUITE_P(Runs, DressCodeRunTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const auto& info) { return "Arcade" + std::to_string(info.param); });

}  // namespace
