/*
 * Starts tweens on interface, audio and physics components and steps the world to compare what
 * they have written with the value due at that frame. The tests step at 60 frames to the second,
 * so 30 frames are half a second. They share the object `ui` and the global time scale, which one
 * of them sets to zero and back to separate scaled from real-time tweens.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/PhysicsTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

namespace coretest {
namespace {

using engine::Ease;
using engine::Object;
namespace Tweens = engine::Tweens;

class TweenShortcutsTest : public CoreTest {
protected:
    Object* ui = Object::Create("ui");
};

TEST_F(TweenShortcutsTest, InterfaceColoursAlphasAndFill) {
    auto* image = ui->AddComponent<engine::Image>();
    auto* text = Object::Create("label")->AddComponent<engine::Text>();
    auto* group = Object::Create("group")->AddComponent<engine::CanvasGroup>();
    image->fillAmount = 0;
    text->color = engine::Color{1, 1, 1, 0};
    Tweens::FillAmount(*image, 1, 1).SetEase(Ease::Linear);
    Tweens::GraphicColor(*image, engine::Color{0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    Tweens::Fade(*text, 1, 1).SetEase(Ease::Linear);
    Tweens::Fade(*group, 0, 1).SetEase(Ease::Linear).SetUnscaled();
    engine::Time::timeScale = 0;  // only the group's real-time fade moves
    world().StepFrames(30);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.0f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    engine::Time::timeScale = 1;
    // The group has now run 60 frames and is done, while the scaled tweens have had 30 and stand
    // halfway: red goes from 1 to 0, so it reads 0.5.
    world().StepFrames(30);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(text->color.r, 1.0f);  // alpha alone
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    world().StepFrames(30);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(image->color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(TweenShortcutsTest, AudioVolumeFades) {
    auto* source = ui->AddComponent<engine::AudioSource>();
    source->volume = 1;
    Tweens::Fade(*source, 0, 0.5f);
    // Half a second is 30 frames; one more is spare.
    world().StepFrames(31);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

TEST_F(TweenShortcutsTest, KinematicBodyMovesAndTurnsThroughThePhysicsStep) {
    Object* box = Object::Create("box");
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    Tweens::Move(*body, glm::vec3(2, 0, 0), 0.5f);
    // 377 is a full turn plus 17 degrees, so the finished angle reads back as 17.
    Tweens::Rotate(*body, glm::vec3(0, 377, 0), 0.5f);
    world().StepFrames(40);
    EXPECT_NEAR(box->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(box->transform().eulerAngles().y, 17.0f, 0.05f);
    // Moving y must leave the x of 2 from the first move in place.
    Tweens::MoveY(*body, 3, 0.5f);
    world().StepFrames(40);
    EXPECT_NEAR(glm::length(box->transform().position() - glm::vec3(2, 3, 0)), 0, 1e-3f);
}

}  // namespace
}  // namespace coretest
