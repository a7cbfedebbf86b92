/*
 * Puts the Human component through a fixture scene in the simulated game, where the walk, the
 * crying and the friend's gaze come from the loaded scene rather than from calls in the test. Both
 * tests load the same scene and advance simulated time, so every check depends on the seconds
 * stepped before it. One lets the scene play out, the other interrupts it with a parsed script.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace {

const std::string kScene = std::string(MIA_FIXTURES_DIR) + "/characters_walk.json";

TEST(HumanSceneTest, TheHeroineWalksCriesAndIsLookedAt) {
    sim::Sim game;
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(kScene, &error)) << error;
    game.StepSeconds(3);
    engine::Object* heroine = engine::Object::Find("heroine");
    engine::Object* friendBody = engine::Object::Find("friend");
    ASSERT_NE(heroine, nullptr);
    ASSERT_NE(friendBody, nullptr);
    auto* human = heroine->GetComponent<Human>();
    auto* anim = heroine->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f) << "walking";
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Movement"));
    // The friend's head follows her head bone.
    auto* friendAnim = friendBody->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(friendAnim->lookAtWeight(), 1);
    glm::vec3 herHead = anim->GetBoneTransform(engine::HumanBodyBones::Head)->position();
    EXPECT_NEAR(glm::distance(friendAnim->lookAtPosition(), herHead), 0.0f, 0.05f);

    // Seven seconds in all: enough to reach z = 5, slow to zero and begin crying.
    game.StepSeconds(4);
    glm::vec3 at = heroine->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(at.z, 5.0f, 0.6f) << "stopped at the point";
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0);
    EXPECT_TRUE(anim->GetBool("Cry"));
    EXPECT_TRUE(human->isCrying);
    // The state machine may still be blending into "Cry" at this moment, when it is the next state
    // and not yet the current one.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Cry") || anim->GetNextAnimatorStateInfo(0).IsName("Cry"));
    for (const sim::Json& line : game.TraceOfKind("log")) EXPECT_NE(line.value("level", ""), "error") << line.dump();
}

// Scripted calls reach the person: stopped half-way, she cries where she stands.
TEST(HumanSceneTest, ScriptedCallsStopAndMakeHerCry) {
    sim::Sim game;
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(kScene, &error)) << error;
    auto steps = sim::ParseScript("wait 3; call Human.StopMoving; wait 1; call Human.Cry; wait 4", &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(sim::RunScript(game, *steps), "");
    engine::Object* heroine = engine::Object::Find("heroine");
    ASSERT_NE(heroine, nullptr);
    auto* anim = heroine->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0);
    // The script runs 3 + 1 + 4 = 8 s, longer than the undisturbed walk needs to reach z = 5, so a
    // z below 4 shows that the stop took effect.
    EXPECT_LT(heroine->transform().position().z, 4.0f) << "she stopped before the point";
    EXPECT_TRUE(heroine->GetComponent<Human>()->isCrying);
    EXPECT_TRUE(anim->GetBool("Cry"));
}

}  // namespace
