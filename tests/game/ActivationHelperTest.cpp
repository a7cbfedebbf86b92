/*
 * Checks how an activator switches an object, its camera parts and its canvas group on and off
 * after delays, by stepping a simulated game and reading the state on both sides of each deadline.
 * The object becomes active inside the activating call, while the camera or the fade follows in
 * later frames. The checks keep a margin around each deadline instead of aiming at the exact
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/VirtualCamera.h"
#include "game/ui/CommonObjectActivator.h"
#include "tests/support/Sim.h"

namespace activation_test {

using engine::Object;

struct CameraFixture {
    sim::Sim game;
    Object* object = nullptr;
    engine::CameraRig* rig = nullptr;
    VirtualCamera* camera = nullptr;
    CommonObjectActivator* activator = nullptr;
    explicit CameraFixture(bool active) {
        object = Object::Create("Closeup");
        rig = object->AddComponent<engine::CameraRig>();
        camera = object->AddComponent<VirtualCamera>();
        activator = object->AddComponent<CommonObjectActivator>();
        // Both camera parts start disabled whatever the active argument is; a test that needs the
        // rig on enables it itself.
        rig->SetEnabled(false);
        camera->SetEnabled(false);
        object->SetActive(active);
        game.Step();
    }
};

TEST(ActivationHelperTest, TheCameraTakesOverOnTheNextRoutineStepNotInsideTheCall) {
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        CameraFixture f(false);
        f.activator->ActivateWithVirtualCamera(delay);
        EXPECT_TRUE(f.object->activeSelf()) << "the object at once";
        EXPECT_FALSE(f.rig->enabled()) << "the camera not inside the call";
        if (delay > 0) {
            // For a delay of 0.5 this stops at 0.45 s, just short of the deadline; the 0.1 s step
            // below then ends at 0.55 s, just past it.
            f.game.StepSeconds(delay - 0.05);
            EXPECT_FALSE(f.rig->enabled());
        }
        if (delay > 0) f.game.StepSeconds(0.1);
        else f.game.Step();  // one frame is enough for a wait of 0
        EXPECT_TRUE(f.rig->enabled());
        EXPECT_TRUE(f.camera->enabled());
    }
}

TEST(ActivationHelperTest, DeactivatingWithTheCameraSwitchesBothOffAfterTheDelay) {
    CameraFixture f(true);
    f.rig->SetEnabled(true);
    f.activator->DeactivateWithVirtualCamera(0.5f);
    f.game.StepSeconds(0.4);
    EXPECT_TRUE(f.rig->enabled());
    EXPECT_TRUE(f.object->activeSelf());
    f.game.StepSeconds(0.2);
    EXPECT_FALSE(f.rig->enabled());
    EXPECT_FALSE(f.object->activeSelf());
}

TEST(ActivationHelperTest, ADeactivationDropsTheActionsStillWaiting) {
    {
        // Off at 1 s, faded in again at 0.5 s: the earlier switch-off still wins.
        CameraFixture f(true);
        // The switch-off is due at 1.0 s, the fade is asked for at 0.5 s, and the check comes at
        // 1.1 s.
        f.activator->DeactivateWithObject(1.0f);
        f.game.StepSeconds(0.5);
        f.activator->ActivateWithCanvas(0.0f);
        f.game.StepSeconds(0.6);
        EXPECT_FALSE(f.object->activeSelf());
    }
    {
        // A camera waiting to take over is dropped when another call switches the object off.
        CameraFixture f(false);
        f.activator->ActivateWithVirtualCamera(1.0f);
        f.activator->DeactivateWithObject(0.5f);
        f.game.StepSeconds(0.6);
        EXPECT_FALSE(f.object->activeSelf());
        // The camera was due at 1.0 s. Switching the object on by hand at 0.6 s and running to 1.6
        // s shows that the wait was dropped, not just held back while the object was inactive.
        f.object->SetActive(true);
        f.game.StepSeconds(1.0);
        EXPECT_FALSE(f.rig->enabled());
    }
}

TEST(ActivationHelperTest, TheCanvasFadesInAfterTheDelayAndTakesInputOnlyWhenSet) {
    for (bool takesInput : {true, false}) {
        SCOPED_TRACE(takesInput);
        sim::Sim game;
        Object* panel = Object::Create("Panel");
        auto* group = panel->AddComponent<engine::CanvasGroup>();
        group->alpha = 0.0f;
        group->blocksRaycasts = group->interactable = false;
        auto* activator = panel->AddComponent<CommonObjectActivator>();
        activator->activateBlocksRaycasts = takesInput;
        activator->duration = 3.0f;  // not read by the fade
        panel->SetActive(false);
        game.Step();

        activator->ActivateWithCanvas(0.5f);
        EXPECT_TRUE(panel->activeSelf());
        // The fade starts at 0.5 s: alpha is still 0 at 0.45 s, partway at 0.65 s and 1 by 0.85 s.
        // A fade lasting the 3 s set above would have reached only about 0.05 at the middle check.
        game.StepSeconds(0.45);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        game.StepSeconds(0.2);
        EXPECT_GT(group->alpha, 0.1f);
        EXPECT_LT(group->alpha, 0.9f);
        EXPECT_FALSE(group->blocksRaycasts) << "input only once it is fully shown";
        game.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_EQ(group->blocksRaycasts, takesInput);
        EXPECT_EQ(group->interactable, takesInput);
    }
}

TEST(ActivationHelperTest, MissingPartsAreSkippedWithoutHarm) {
    sim::Sim game;
    Object* bare = Object::Create("Bare");
    auto* activator = bare->AddComponent<CommonObjectActivator>();
    // This object has no canvas group and no camera parts, so the calls are left with its own
    // active state to handle.
    activator->ActivateWithCanvas(0.0f);
    activator->ActivateWithVirtualCamera(0.0f);
    game.StepSeconds(0.5);
    EXPECT_TRUE(bare->activeSelf());
    activator->DeactivateWithVirtualCamera(0.1f);
    game.StepSeconds(0.2);
    EXPECT_FALSE(bare->activeSelf());
}

}  // namespace activation_test
