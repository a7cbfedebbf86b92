#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BezierPath.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/characters/HoldToRun.h"
#include "game/modes/CandyPath.h"
#include "game/modes/SquidFireController.h"
#include "game/modes/SquidGame1.h"
#include "game/modes/SquidGame2.h"
#include "game/modes/SquidHumanController.h"
#include "game/modes/SquidTimer.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace {

using QZGameBase::EventName;
constexpr double kFrame = sim::Sim::kFrame;

using story::Do;

engine::Object* At(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    ADD_FAILURE() << "no object at " << path;
    return nullptr;
}

engine::Animator* AnimatorAt(const std::string& path) {
    engine::Object* o = At(path);
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}

std::vector<double> EventTimes(const sim::Sim& game, const std::string& name) {
    std::vector<double> out;
    for (const auto& e : game.Events(name)) out.push_back(e["t"].get<double>());
    return out;
}

sim::SimOptions Seeded(uint32_t seed) {
    sim::SimOptions options;
    options.seed = seed;
    return options;
}

// Red light, green light opened on its own, past its intro and the tap that starts it.
void StartRedLight(sim::Sim& game) {
    ASSERT_TRUE(game.LoadSceneNow("LevelSQ1"));
    ASSERT_EQ(Do(game, "wait 6"), "");
    ASSERT_EQ(Do(game, "tap 0.5 0.5"), "");
    ASSERT_EQ(Do(game, "until SquidGreenLight 2"), "");
}

}  // namespace

// The player's three ways out: running only in green wins, running through red is shot and
// fails 1.5 s after the shot lands, standing still until time is up is shot too. Each game ends
// once.
TEST(SquidRedLightTest, TheHeroineWinsByRunningInGreenAndIsShotForMovingInRed) {
    struct Case {
        const char* what;
        int holds;             // green lights held through
        double holdSeconds;    // each hold, from the green light
        bool wins;
    };
    const Case cases[] = {
        {"runs in green, stops in red", 6, 3.0, true},
        {"runs through the red light", 1, 6.0, false},
        {"never moves", 0, 0, false},
    };
    for (const Case& c : cases) {
        sim::Sim game(Seeded(3));
        StartRedLight(game);
        for (int i = 0; i < c.holds && !game.SawEvent("ArcadeEnd") && !game.SawEvent("ArcadeFail"); ++i) {
            if (i > 0) {
                ASSERT_EQ(Do(game, "until SquidGreenLight 20"), "") << c.what;
            }
            ASSERT_EQ(Do(game, "hold 0.5 0.5 " + std::to_string(c.holdSeconds)), "") << c.what;
        }
        game.RunUntil([&] { return game.SawEvent("ArcadeEnd") || game.SawEvent("ArcadeFail"); }, 80.0);
        game.StepSeconds(5);
        EXPECT_EQ(game.Events("ArcadeEnd").size(), c.wins ? 1u : 0u) << c.what;
        EXPECT_EQ(game.Events("ArcadeFail").size(), c.wins ? 0u : 1u) << c.what;
        engine::Animator* heroine = AnimatorAt("Heroine");
        ASSERT_NE(heroine, nullptr);
        EXPECT_EQ(heroine->GetBool("Cry"), !c.wins) << c.what;
        if (c.wins) {
            EXPECT_EQ(game.Events("ArcadeEnd").front()["payload"], 5) << c.what;
            EXPECT_GT(At("Heroine")->transform().position().z, 70.0f) << c.what;
            EXPECT_EQ(engine::Prefs::GetInt("SQ_RedLight_Tutorial", 0), 1) << c.what;
        } else {
            EXPECT_LT(At("Heroine")->transform().position().z, 70.0f) << c.what;
            EXPECT_EQ(engine::Prefs::GetInt("SQ_RedLight_Tutorial", 0), 0) << c.what;
        }
        if (c.holds == 0) {
            // The timer starts with the first green light, not the tap; it counts from the next
            // frame and raises the frame after it reaches zero.
            const double green = EventTimes(game, "SquidGreenLight").front();
            ASSERT_EQ(EventTimes(game, "SquidTimeEnd").size(), 1u) << c.what;
            EXPECT_NEAR(EventTimes(game, "SquidTimeEnd").front() - green, 60.0, 3 * kFrame) << c.what;
        }
    }
}

// The cycle: green lasts 3 to 3.5 s; running stays allowed for 0.9 s of red; the next green
// comes after 0.75 to 1.25 s of red and 1.5 to 2.5 s of shooting. When time is up, the lamps and
// the doll stay red and one last pass shoots whoever is left.
TEST(SquidRedLightTest, TheLightCycleKeepsItsTimesAndTimeUpFreezesTheFieldInRed) {
    sim::Sim game(Seeded(11));
    StartRedLight(game);
    // How long after each red light running stays allowed.
    std::vector<double> grace;
    bool wasAllowed = *SquidGame1::MoveState;
    game.RunUntil([&] {
        const bool allowed = *SquidGame1::MoveState;
        if (wasAllowed && !allowed && game.SawEvent("SquidRedLight") && !game.SawEvent("SquidTimeEnd"))
            grace.push_back(engine::Time::timeExact - EventTimes(game, "SquidRedLight").back());
        wasAllowed = allowed;
        return game.SawEvent("SquidTimeEnd");
    }, 70.0);
    const auto greens = EventTimes(game, "SquidGreenLight");
    const auto reds = EventTimes(game, "SquidRedLight");
    ASSERT_GE(greens.size(), 5u);
    for (size_t i = 0; i + 1 < greens.size() && i < reds.size(); ++i) {
        EXPECT_GE(reds[i] - greens[i], 3.0 - kFrame) << i;
        EXPECT_LE(reds[i] - greens[i], 3.5 + kFrame) << i;
        EXPECT_GE(greens[i + 1] - reds[i], 0.9 + 0.75 + 1.5 - kFrame) << i;
        EXPECT_LE(greens[i + 1] - reds[i], 0.9 + 1.25 + 2.5 + 10 * kFrame) << i;
    }
    ASSERT_FALSE(grace.empty());
    for (double g : grace) EXPECT_NEAR(g, 0.9, 1.5 * kFrame);

    // Every runner still on the field at time up is shot by the last pass.
    game.StepSeconds(3);
    EXPECT_TRUE(At("Lamps/RedLamp")->activeSelf());
    EXPECT_FALSE(At("Lamps/GreenLamp")->activeSelf());
    EXPECT_NEAR(At("Doll/DollHead")->transform().localEulerAngles().y, 180.0f, 0.5f);
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true)) {
        auto* runner = o->GetComponent<SquidHumanController>();
        if (!runner) continue;
        const bool over = o->transform().position().z > 70.0f;
        EXPECT_NE(runner->animator->GetBool("Cry"), over) << o->name;
        EXPECT_EQ(At(o->name + "/OutfitShot")->activeSelf(), !over) << o->name;
    }
    // Nothing moves the light on after time is up.
    const size_t greensAtEnd = game.Events("SquidGreenLight").size();
    game.StepSeconds(10);
    EXPECT_EQ(game.Events("SquidGreenLight").size(), greensAtEnd);
}

// The kill list keeps each runner once; a runner over the finish is never shot, even when it was
// marked before it crossed; every gun fires once before any fires again, and the shot turns the
// runner (in world angles) to face that gun.
TEST(SquidRedLightTest, TheShootingPassShootsEachMarkedRunnerOnceAndSparesTheFinished) {
    sim::Sim game(Seeded(5));
    ASSERT_TRUE(game.LoadSceneNow("LevelSQ1"));
    game.Step(3);
    auto* controller = At("Game")->GetComponent<SquidGame1>();
    engine::Animator* finished = AnimatorAt("Runner1");
    engine::Animator* marked = AnimatorAt("Runner2");
    engine::Animator* other = AnimatorAt("Runner3");
    ASSERT_TRUE(controller && finished && marked && other);
    finished->transform().SetPosition({0, 0, 75});
    // A parent turned round: the runner must still face the gun in the world.
    engine::Object* turned = engine::Object::Create("Turned");
    turned->transform().SetEulerAngles({0, 90, 0});
    marked->transform().SetParent(&turned->transform(), true);
    for (int i = 0; i < 2; ++i) {
        QZGameBase::Events::InvokeEvent(EventName::SquidKillHuman, engine::Boxed(finished));
        QZGameBase::Events::InvokeEvent(EventName::SquidKillHuman, engine::Boxed(marked));
    }
    EXPECT_EQ(controller->killList.size(), 2u);
    controller->StopGame(engine::Boxed());
    game.StepSeconds(0.2);
    EXPECT_FALSE(marked->GetBool("Cry"));  // the pass waits 0.25 s after time up
    game.StepSeconds(1.5);
    EXPECT_TRUE(marked->GetBool("Cry"));
    EXPECT_FALSE(finished->GetBool("Cry"));
    EXPECT_FALSE(other->GetBool("Cry")) << "never marked by hand";
    EXPECT_TRUE(controller->killList.empty());

    auto* fire = At("Guns")->GetComponent<SquidFireController>();
    ASSERT_NE(fire, nullptr);
    const glm::vec3 toGun = At("GuardLeft")->transform().position() - marked->transform().position();
    const glm::vec3 toOther = At("GuardRight")->transform().position() - marked->transform().position();
    glm::vec3 facing = marked->transform().forward();
    facing.y = 0;
    facing = glm::normalize(facing);
    const float left = glm::dot(facing, glm::normalize(glm::vec3(toGun.x, 0, toGun.z)));
    const float right = glm::dot(facing, glm::normalize(glm::vec3(toOther.x, 0, toOther.z)));
    EXPECT_GT(std::max(left, right), 0.999f);

    // Two guns: a fresh round's two shots use both, in some order, then the list starts again.
    fire->selectionList.clear();
    engine::Transform& target = other->transform();
    std::set<float> xs;
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 angles = fire->FireTo(target);
        xs.insert(std::round(angles.y));
    }
    EXPECT_EQ(xs.size(), 2u);
    EXPECT_TRUE(fire->selectionList.empty());
    fire->FireTo(target);
    EXPECT_EQ(fire->selectionList.size(), 1u);
    // The shots are reused: one per gun, however many times they fire.
    int shots = 0;
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (o->name.find("Shot") != std::string::npos && o->transform().parent() &&
            o->transform().parent()->gameObject().name.find("Gun") != std::string::npos)
            ++shots;
    EXPECT_EQ(shots, 4);  // the two placed in the scene and one clone each
}

// The heroine's runner: touches before the first green light do nothing; held at 60 frames a
// second "Speed" reaches 0.9 after 22 frames and stays when the finger lifts; a touch in red
// reports her once.
TEST(SquidRedLightTest, HoldToRunWaitsForGreenRampsItsSpeedAndReportsOnce) {
    sim::Sim game(Seeded(2));
    ASSERT_TRUE(game.LoadSceneNow("LevelSQ1"));
    game.Step(2);
    auto* runner = At("Heroine")->GetComponent<HoldToRun>();
    engine::Animator* animator = AnimatorAt("Heroine");
    ASSERT_TRUE(runner && animator);
    QZGameBase::Events::InvokeEvent(EventName::TouchBegin, engine::Boxed(0));
    QZGameBase::Events::InvokeEvent(EventName::TouchHold, engine::Boxed(0));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(runner->canRun);

    SquidGame1::MoveState = true;
    QZGameBase::Events::InvokeEvent(EventName::SquidGreenLight);
    EXPECT_TRUE(runner->canRun);
    for (int frame = 1; frame <= 22; ++frame) {
        game.Step();
        QZGameBase::Events::InvokeEvent(EventName::TouchHold, engine::Boxed(0));
        if (frame == 21) {
            EXPECT_LT(animator->GetFloat("Speed"), 0.9f);
        }
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.9f);
    QZGameBase::Events::InvokeEvent(EventName::TouchEnd, engine::Boxed(0));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.9f);
    EXPECT_TRUE(game.Events("SquidKillHuman").empty());

    SquidGame1::MoveState = false;
    QZGameBase::Events::InvokeEvent(EventName::TouchBegin, engine::Boxed(0));
    QZGameBase::Events::InvokeEvent(EventName::TouchHold, engine::Boxed(0));
    QZGameBase::Events::InvokeEvent(EventName::TouchEnd, engine::Boxed(0));
    int reported = 0;
    for (const auto& e : game.Events("SquidKillHuman"))
        if (e["payload"].get<std::string>().find("Heroine") != std::string::npos) ++reported;
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(runner->waitingToKill);
}

// The runners draw their speeds from the seeded generator: within range, and the same for the
// same seed.
TEST(SquidRedLightTest, RunnersDrawTheirSpeedsFromTheSeed) {
    auto draw = [](uint32_t seed) {
        sim::Sim game(Seeded(seed));
        EXPECT_TRUE(game.LoadSceneNow("LevelSQ1"));
        game.Step(2);
        std::vector<float> speeds;
        for (engine::Object* o : engine::World::Current().ObjectsInOrder(true)) {
            auto* runner = o->GetComponent<SquidHumanController>();
            if (!runner) continue;
            EXPECT_GE(runner->maxRunSpeed, 0.8f);
            EXPECT_LE(runner->maxRunSpeed, 0.95f);
            const float animSpeed = runner->animator->GetFloat("AnimSpeed");
            EXPECT_GE(animSpeed, 0.85f);
            EXPECT_LE(animSpeed, 1.0f);
            speeds.push_back(runner->maxRunSpeed);
            speeds.push_back(animSpeed);
        }
        return speeds;
    };
    const auto first = draw(7);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
}

TEST(SquidRedLightTest, TheTimerShowsWholeSecondsAndNeverGoesBelowZero) {
    struct Case {
        float seconds;
        const char* shown;
    };
    const Case cases[] = {{60, "01:00"}, {59.99f, "00:59"}, {125.5f, "02:05"}, {0.4f, "00:00"}, {-0.016f, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(SquidTimer::Format(c.seconds), c.shown) << c.seconds;
}

// Candy cutting opened on its own: short presses carry the needle round the star and win, a
// press held two seconds cracks it and loses; either way the game ends once.
TEST(SquidCandyTest, PulsesCutTheStarOutAndALongHoldCracksIt) {
    struct Case {
        const char* what;
        double hold;  // each press
        int presses;
        bool wins;
    };
    const Case cases[] = {
        {"short presses", 0.9, 8, true},
        {"one long hold", 2.5, 1, false},
        {"short presses, then one held too long", 0.9, 2, false},
    };
    for (const Case& c : cases) {
        sim::Sim game;
        ASSERT_TRUE(game.LoadSceneNow("LevelSQ2"));
        ASSERT_EQ(Do(game, "wait 6.5"), "") << c.what;
        EXPECT_TRUE(*SquidGame2::InputEnabled) << c.what;
        auto* needle = At("Needle")->GetComponent<StarPath>();
        bool warned = false;
        for (int i = 0; i < c.presses && !game.SawEvent("ArcadeEnd"); ++i) {
            ASSERT_EQ(Do(game, "hold 0.5 0.5 " + std::to_string(c.hold)), "") << c.what;
            warned = warned || At("Canvas/SlowDown")->activeSelf();
            // Resting: the needle stays where it is.
            const float at = needle->distanceTravelled;
            ASSERT_EQ(Do(game, "wait 0.2"), "") << c.what;
            EXPECT_FLOAT_EQ(needle->distanceTravelled, at) << c.what;
            EXPECT_FLOAT_EQ(needle->timer, 0.0f) << c.what;
        }
        if (!c.wins) {
            ASSERT_EQ(Do(game, "hold 0.5 0.5 2.5"), "") << c.what;
        }
        game.StepSeconds(2);
        EXPECT_EQ(game.Events("ArcadeEnd").size(), c.wins ? 1u : 0u) << c.what;
        EXPECT_EQ(game.Events("ArcadeFail").size(), c.wins ? 0u : 1u) << c.what;
        EXPECT_FALSE(*SquidGame2::InputEnabled) << c.what;
        EXPECT_EQ(engine::Prefs::GetInt("SQ_Candy_Tutorial", 0), c.wins ? 1 : 0) << c.what;
        EXPECT_EQ(At("Star/StarCracked1")->activeSelf(), !c.wins) << c.what;
        EXPECT_EQ(At("LastCam")->activeSelf(), !c.wins) << c.what;
        if (c.wins) {
            EXPECT_FALSE(warned) << "presses under a second never shake the hand";
            for (int k = 0; k < 5; ++k) {
                EXPECT_TRUE(At("Candy/Broken" + std::to_string(k))->activeSelf()) << k;
                EXPECT_FALSE(At("Candy/Piece" + std::to_string(k))->activeSelf()) << k;
            }
        }
    }
}

// A hold reaching two seconds on the frame the last corner is reached loses: the crack comes
// first. Releasing resets the hold also while input is off.
TEST(SquidCandyTest, ACrackOnTheLastCornersFrameLosesAndARestResetsTheHoldEvenWithInputOff) {
    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow("LevelSQ2"));
    game.Step(2);
    auto* needle = At("Needle")->GetComponent<StarPath>();
    ASSERT_NE(needle, nullptr);
    ASSERT_EQ(needle->pathPoints.size(), 14u);

    needle->timer = 1.5f;
    ASSERT_FALSE(*SquidGame2::InputEnabled);
    ASSERT_EQ(Do(game, "tap 0.5 0.5"), "");
    game.Step();
    EXPECT_FLOAT_EQ(needle->timer, 0.0f);

    // One frame before the last corner, with the hold one frame short of two seconds.
    SquidGame2::InputEnabled = true;
    const float step = needle->speed * static_cast<float>(kFrame);
    needle->distanceTravelled = needle->pathCreator->length() - step;
    needle->timer = 2.0f - static_cast<float>(kFrame) / 2;
    ASSERT_EQ(Do(game, "hold 0.5 0.5 0.05"), "");
    game.Step(2);
    EXPECT_EQ(game.Events("ArcadeFail").size(), 1u);
    EXPECT_TRUE(game.Events("ArcadeEnd").empty());
}

// A player who has won a game before skips its first intro line: the red-light start hint and
// the candy needle come 2.5 s sooner.
TEST(SquidTutorialTest, AWonGameSkipsItsFirstIntroLineNextTime) {
    struct Case {
        const char* scene;
        const char* key;
        bool done;
        double ready;  // when the game takes its first input
    };
    const Case cases[] = {
        {"LevelSQ1", "SQ_RedLight_Tutorial", false, 1 + 2.5 + 2.25},
        {"LevelSQ1", "SQ_RedLight_Tutorial", true, 1 + 2.25},
        {"LevelSQ2", "SQ_Candy_Tutorial", false, 1 + 2.5 + 2.5},
        {"LevelSQ2", "SQ_Candy_Tutorial", true, 1 + 2.5},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.scene) + (c.done ? " again" : " first time");
        sim::Sim game;
        if (c.done) engine::Prefs::SetInt(c.key, 1);
        ASSERT_TRUE(game.LoadSceneNow(c.scene)) << what;
        const bool redLight = std::string(c.scene) == "LevelSQ1";
        auto ready = [&] { return redLight ? At("Canvas/TapToBegin")->activeSelf() : *SquidGame2::InputEnabled; };
        ASSERT_TRUE(game.RunUntil(ready, 10.0).done()) << what;
        EXPECT_NEAR(engine::Time::timeExact, c.ready, 3 * kFrame) << what;
        // The rules line is up while the game waits for its first input.
        engine::Object* bubble = At(redLight ? "MiaBubble" : "GuardBubble");
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->activeInHierarchy()) << what;
        EXPECT_FLOAT_EQ(bubble->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << what;
        auto* line = At(std::string(redLight ? "MiaBubble" : "GuardBubble") + "/main")->GetComponent<engine::Text>();
        EXPECT_EQ(line->text, redLight ? "Hold to run, let go to freeze. Don't move when it turns red!"
                                       : "Hold to cut along the star. Let go now and then, or your hand will shake!")
            << what;
    }
}
