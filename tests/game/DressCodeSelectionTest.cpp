#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"
#include "game/characters/CharacterSetter.h"
#include "game/modes/Lv_Motoclub.h"
#include "game/modes/Lv_Pool.h"
#include "game/modes/Lv_Stadium.h"
#include "game/modes/Lv_Wizarding.h"
#include "game/ui/PopularityBar.h"
#include "tests/game/DressCodeRun.h"

namespace {

using namespace dresscode;
using QZGameBase::EventName;
using QZGameBase::Events;

// What one pick does to the meter: sqrt(v) * 0.16 per change, the meter draining 0.035 a second
// from the first touch (the press) on.
float Step(float v) { return (v >= 0 ? 1.0f : -1.0f) * std::sqrt(std::fabs(v)) * 0.16f; }

bool SetOn(const std::string& key) {
    Object* set = At("Loc_" + key + "/" + key + "_Selection");
    return set && set->activeSelf();
}

// A pick at the lockers (left is right): the new body, the selection going away, and the meter.
// A quick right pick earns the full bonus 0.02 s after the body announces itself. A wrong one
// raises WrongSelection twice (the choosing stretch's end-of-frame check runs before the new
// body's announcement, and the setter's own three frames later), so the meter drops by two steps
// of 0.05 and the bonus is dropped.
TEST(DressCodeSelectionTest, RightAndWrongPicksMoveTheMeterAndTheWalk) {
    struct Case {
        bool left;
        int body;
        int wrongSelections;
        float change;
        bool badWalking;
    } cases[] = {{true, 2, 0, Step(1.2f), false}, {false, 6, 2, 2 * Step(-0.05f), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left ? "right pick" : "wrong pick");
        Runway r(1);
        ASSERT_TRUE(r.WalkTo(Runway::Root(0) - 0.6f));
        r.game.Step(20);
        EXPECT_TRUE(SetOn("Lockers"));
        EXPECT_TRUE(At("SelectionCam")->activeSelf());
        const float before = PopularityBar::Popularity;
        const double pressedAt = engine::Time::timeExact;
        ASSERT_EQ(r.Do(std::string("press Loc_Lockers/Lockers_Selection/") + (c.left ? "Left" : "Right")), "");
        // A second press while the choice fades out picks nothing more.
        r.game.Step(2);
        ASSERT_EQ(r.Do(std::string("press Loc_Lockers/Lockers_Selection/") + (c.left ? "Right" : "Left")), "");
        r.game.StepSeconds(0.3);
        const double drained = 0.035 * (engine::Time::timeExact - pressedAt);
        EXPECT_EQ(Runway::Heroine(), At("Body" + std::to_string(c.body)));
        EXPECT_EQ(r.Count("CharacterSetDC"), 2);  // the first body at the start, then this one
        EXPECT_EQ(r.Count("WrongSelection"), c.wrongSelections);
        EXPECT_NEAR(PopularityBar::Popularity, before + c.change - drained, 0.003);
        EXPECT_EQ(Runway::HeroineAnimator()->GetBool("BadWalking"), c.badWalking);
        EXPECT_FALSE(SetOn("Lockers"));
        // A wrong pick ends the choosing at once; a right one at the stretch's end.
        EXPECT_EQ(At("SelectionCam")->activeSelf(), c.left);
        ASSERT_TRUE(r.WalkTo(Runway::Root(0) - 5.1f));
        EXPECT_FALSE(At("SelectionCam")->activeSelf());
        EXPECT_EQ(r.Count("WrongSelection"), c.wrongSelections);
    }
}

TEST(DressCodeSelectionTest, NoPickBeforeTheStretchEndsSpoilsTheWalkOnce) {
    Runway r(1);
    ASSERT_TRUE(r.WalkTo(Runway::Root(0) - 5.1f));
    r.game.StepSeconds(0.5);
    EXPECT_EQ(r.Count("WrongSelection"), 1);
    EXPECT_TRUE(Runway::HeroineAnimator()->GetBool("BadWalking"));
    EXPECT_FALSE(SetOn("Lockers"));
    // No pick, so the decision bars stay off: no mini-game at this location.
    r.TapAt(Runway::Root(0) - 8.5f);
    r.game.StepSeconds(0.2);
    EXPECT_FALSE(Playing("Loc_Lockers/Lockers_Boy1/Hearts"));
}

TEST(DressCodeSelectionTest, AFailHidesOnlyTheActiveChoiceAndARevivalOffersAWrongOneAgain) {
    Runway r(1);
    ASSERT_TRUE(r.WalkTo(Runway::Root(0) - 0.6f));
    r.game.Step(20);
    // The classroom's choice on screen too, though the lockers are the active location.
    At("Loc_Classroom/Classroom_Selection")->SetActive(true);
    Events::InvokeEvent(EventName::ArcadeFail);
    r.game.Step(30);
    EXPECT_FALSE(SetOn("Lockers"));
    EXPECT_TRUE(SetOn("Classroom"));
    At("Loc_Classroom/Classroom_Selection")->SetActive(false);

    Events::InvokeEvent(EventName::Resurrect);  // no pick yet counts as a wrong one
    r.game.Step(30);
    EXPECT_TRUE(SetOn("Lockers"));
    ASSERT_EQ(r.Do("press Loc_Lockers/Lockers_Selection/Left"), "");
    r.game.Step(30);
    Events::InvokeEvent(EventName::Resurrect);
    r.game.Step(30);
    EXPECT_FALSE(SetOn("Lockers"));
}

// ---- the selection tutorial ----

engine::Image* Hint(const std::string& key, const char* side) {
    return Get<engine::Image>("Loc_" + key + "/" + key + "_Selection/" + side);
}

// Real seconds until the time scale settles on `target`.
double RealSecondsUntilScale(Runway& r, float target) {
    const double from = engine::Time::unscaledTimeExact;
    EXPECT_TRUE(r.game.RunUntil([target] { return engine::Time::timeScale == target; }).done());
    return engine::Time::unscaledTimeExact - from;
}

// The first two tutorial locations slow time to 0.01, gradually (about 4.6 s of real time), show
// their side's pulsing hint over a dimmed choice with the hinted button on top, and the bubble; a
// pick brings time back to 1 within about 0.6 s and counts the tutorial. After two, no more.
TEST(DressCodeSelectionTest, TheFirstTwoTutorialsSlowTimeAndHintTheirSide) {
    Runway r(1, /*tutorialsDone=*/0);
    struct Stop {
        std::string key;
        int slot;
        const char *shown, *hidden, *button;
    } stops[] = {{"Lockers", 0, "LeftTut", "RightTut", "Left"}, {"Classroom", 1, "RightTut", "LeftTut", "Right"}};
    int done = 0;
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.key);
        const std::string set = "Loc_" + s.key + "/" + s.key + "_Selection";
        ASSERT_TRUE(r.WalkTo(Runway::Root(s.slot) - 0.51f));
        r.game.Step(2);
        EXPECT_LT(engine::Time::timeScale, 1.0f);
        double slowing = RealSecondsUntilScale(r, 0.01f);
        EXPECT_GT(slowing, 4.2);
        EXPECT_LT(slowing, 5.0);
        EXPECT_NEAR(engine::Time::fixedDeltaTime, 0.0002f, 1e-6f);
        EXPECT_TRUE(At(set + "/" + s.shown)->activeSelf());
        EXPECT_FALSE(At(set + "/" + s.hidden)->activeSelf());
        EXPECT_TRUE(At(set + "/BlackBG")->activeSelf());
        engine::Transform& canvas = At(set)->transform();
        EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1)->gameObject().name, s.button);
        EXPECT_EQ(canvas.GetChild(canvas.childCount() - 2)->gameObject().name, s.shown);
        EXPECT_GT(Hint(s.key, s.shown)->color.a, 0.6f);  // pulsing on real time despite the slow game
        EXPECT_TRUE(At(s.key + "_Bubble")->activeSelf());

        ASSERT_EQ(r.Do("press " + set + "/" + s.button), "");
        EXPECT_EQ(engine::Prefs::GetInt("DC_Tut_Completed"), ++done);
        EXPECT_LT(RealSecondsUntilScale(r, 1.0f), 1.0);
        EXPECT_NEAR(engine::Time::fixedDeltaTime, 0.02f, 1e-6f);
        EXPECT_FALSE(At(set + "/" + s.shown)->activeSelf());
        EXPECT_FALSE(At(set + "/BlackBG")->activeSelf());
        r.game.Step(30);
        EXPECT_FALSE(At(s.key + "_Bubble")->activeSelf());
        EXPECT_EQ(r.Count("WrongSelection"), 0);
    }

    Runway again(1, /*tutorialsDone=*/2);
    ASSERT_TRUE(again.WalkTo(Runway::Root(0) - 0.6f));
    again.game.StepSeconds(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(At("Loc_Lockers/Lockers_Selection/LeftTut")->activeSelf());
}

TEST(DressCodeSelectionTest, ARunFailingInTheSlowDownLeavesTimeAtOne) {
    Runway r(1, /*tutorialsDone=*/1);
    ASSERT_TRUE(r.WalkTo(Runway::Root(0) - 0.51f));
    r.game.Step(120);
    ASSERT_LT(engine::Time::timeScale, 0.3f);
    Events::InvokeEvent(EventName::ArcadeFail);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    r.game.Step(60);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(At("Loc_Lockers/Lockers_Selection/BlackBG")->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("DC_Tut_Completed"), 1);
    // A later body announcing itself no longer ends a tutorial that is gone.
    CharacterSetter::Instance->Get()->SetCharacter(5);
    r.game.Step(5);
    EXPECT_EQ(engine::Prefs::GetInt("DC_Tut_Completed"), 1);
}

// ---- location edge cases, on the real scenes ----

TEST(DressCodeSelectionTest, TheMotorbikeRideNeedsItsStartAndItsWayOff) {
    {
        Runway r(2);
        r.game.Step(2);
        auto* moto = Get<Lv_Motoclub>("Loc_Moto");
        engine::Transform& bike = At("Loc_Moto/Moto_Bike")->transform();
        bike.SetEulerAngles({0, 90, 0});
        const glm::vec3 at = bike.position();
        moto->MiniGame2();  // no ride yet: no wheelie
        r.game.StepSeconds(1.2);
        EXPECT_NEAR(bike.forward().y, 0.0f, 1e-4f);
        moto->MotorStop();  // no ride: only the bike turns
        r.game.StepSeconds(0.7);
        EXPECT_NEAR(bike.forward().z, -1.0f, 1e-3f);
        EXPECT_EQ(bike.position(), at);
        EXPECT_EQ(Runway::Heroine()->transform().parent(), &At("Characters")->transform());
    }
    {
        Runway r(2);
        r.game.Step(2);
        auto* moto = Get<Lv_Motoclub>("Loc_Moto");
        moto->bikeOutTarget.Reset();
        std::vector<std::string> lines;
        int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
        moto->MiniGame1();
        r.game.StepSeconds(1);
        EXPECT_TRUE(moto->rideExists());
        moto->MotorStop();
        r.game.StepSeconds(1);
        engine::Log::RemoveSink(sink);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "bike out target is missing, next level begin point can be assigned!"),
                  lines.end());
        EXPECT_EQ(Runway::Heroine()->transform().parent(), &At("Loc_Moto/Moto_Bike/Moto_Seat")->transform());
        EXPECT_FALSE(Runway::HeroineAnimator()->applyRootMotion);
    }
}

TEST(DressCodeSelectionTest, ThePoolSplashFollowsTheWalkAtTheMomentOfTheDive) {
    struct Case {
        bool bad;
        glm::vec3 spot;
        double delay;
    } cases[] = {{false, {4.128211f, -1.18f, 42.795166f}, 1.15}, {true, {2.4582114f, -1.18f, 55.48517f}, 1.3}};
    for (const Case& c : cases) {
        Runway r(2);
        r.game.Step(2);
        Runway::HeroineAnimator()->SetBool("BadWalking", c.bad);
        auto* splash = Get<engine::ParticleSystem>("Loc_Pool/Pool_SplashRoot/Pool_Splash");
        Events::InvokeEvent(EventName::Dive);
        Runway::HeroineAnimator()->SetBool("BadWalking", !c.bad);  // too late to matter
        EXPECT_EQ(splash->transform().localPosition, c.spot);
        r.game.StepSeconds(c.delay - 0.05);
        EXPECT_FALSE(splash->isPlaying()) << c.bad;
        r.game.StepSeconds(0.1);
        EXPECT_TRUE(splash->isPlaying()) << c.bad;
    }
}

TEST(DressCodeSelectionTest, AMissingAdmirerSkipsOnlyTheirReaction) {
    Runway r(7);
    r.game.Step(2);
    auto* wizard = Get<Lv_Wizarding>("Loc_Wizard");
    wizard->miniGame1Human.Reset();
    wizard->MiniGame1();
    r.game.StepSeconds(2);
    EXPECT_TRUE(Bool("Loc_Wizard/Wizard_Rival1", "Disbelief"));
    EXPECT_TRUE(Bool("Loc_Wizard/Wizard_Book", "Floating"));
    EXPECT_FALSE(Playing("Loc_Wizard/Wizard_Student1/Hearts"));
}

TEST(DressCodeSelectionTest, TheBallGetsOneRigidBodyHoweverOftenItIsThrown) {
    Runway r(5);
    r.game.Step(2);
    auto* stadium = Get<Lv_Stadium>("Loc_Stadium");
    stadium->ThrowBall();
    r.game.StepSeconds(0.5);
    stadium->ThrowBall();
    r.game.StepSeconds(0.5);
    Object* ball = At("Stadium_Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetComponents<engine::Rigidbody>().size(), 1u);
}

}  // namespace
