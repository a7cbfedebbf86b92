/*
 * Tests virtual cameras directly on an engine World, stepping it frame by frame instead of running
 * a whole game. MakeCam pairs a CameraRig, which holds the values, with the VirtualCamera that
 * changes them, and the tests read the results off the rig. The active-camera record and the
 * controller instance are static, so the order in which objects are enabled and created decides
 * what they hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/VirtualCamera.h"
#include "game/characters/VirtualCameraController.h"

namespace {

using engine::CameraRig;
using engine::Object;

// Plain handles to one camera object and its two components; they own nothing.
struct Cam {
    Object* object;
    CameraRig* rig;
    VirtualCamera* vc;
};

// The active state is set before the components are added, so a camera made inactive does not
// enter the active-camera record until a test switches it on.
Cam MakeCam(const std::string& name, bool active = true) {
    Object* o = Object::Create(name);
    o->SetActive(active);
    auto* rig = o->AddComponent<CameraRig>();
    auto* vc = o->AddComponent<VirtualCamera>();
    return {o, rig, vc};
}

TEST(VirtualCameraTest, DistanceAndFieldOfViewChangeAtOnceOrOverTheirTime) {
    engine::World world;
    Cam c = MakeCam("Cam");
    world.Step();
    c.vc->SetDistance(5);
    EXPECT_FLOAT_EQ(c.rig->cameraDistance, 5) << "no duration: the same frame";

    c.vc->fovChangeDuration = 1;
    c.rig->fieldOfView = 60;
    c.vc->SetFOV(40);
    // 29 frames are about half of the one-second change, so the view should be near the midpoint
    // of 60 and 40; the next 40 frames run well past its end.
    world.StepFrames(29);
    EXPECT_NEAR(c.rig->fieldOfView, 50, 0.5f);
    world.StepFrames(40);
    EXPECT_FLOAT_EQ(c.rig->fieldOfView, 40) << "exactly the target at the end";

    // An eased distance change ends on its value too.
    c.vc->distanceChangeDuration = 0.5f;
    // OutBack overshoots its target before settling, so stopping early would leave the distance
    // off 9.
    c.vc->distanceEasing = QZGameBase::Easing::OutBack;
    c.vc->SetDistance(9);
    world.StepFrames(40);
    EXPECT_FLOAT_EQ(c.rig->cameraDistance, 9);

    // Each setter writes one axis and must keep the others, which the combined check shows.
    c.vc->SetTrackOffsetX(-1);
    c.vc->SetTrackOffsetY(2);
    c.vc->SetTrackOffsetZ(-0.5f);
    EXPECT_EQ(c.rig->trackedObjectOffset, glm::vec3(-1, 2, -0.5f));
}

TEST(VirtualCameraTest, AutoLerpsAtStartAndTweensTheFieldOfView) {
    engine::World world;
    Object* o = Object::Create("Cam");
    // Built by hand and switched off, because the automatic changes start from fields that must be
    // filled before the camera wakes.
    o->SetActive(false);
    auto* rig = o->AddComponent<CameraRig>();
    auto* vc = o->AddComponent<VirtualCamera>();
    rig->cameraDistance = 10;
    rig->fieldOfView = 60;
    vc->autoLerpDistance = true;
    vc->targetDistance = 4;
    vc->autoLerpFov = true;
    vc->targetFov = 30;
    vc->fovChangeDuration = 0.5f;
    o->SetActive(true);
    world.Step();
    // The distance has no duration set and arrives within the first step, while the field of view
    // is still on its half-second way.
    EXPECT_FLOAT_EQ(rig->cameraDistance, 4);
    world.StepFrames(15);
    EXPECT_GT(rig->fieldOfView, 30);
    EXPECT_LT(rig->fieldOfView, 60);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(rig->fieldOfView, 30);

    // DOFOV tweens are bound to the rig, so they are killed with it.
    VirtualCamera::DOFOV(*rig, 80, 1, engine::Ease::Linear, true);
    // Snapping rounds to whole degrees: ten frames from 30 towards 80 give roughly 38.3, which has
    // to show as a whole number.
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(rig->fieldOfView, std::round(rig->fieldOfView)) << "snapping";
    EXPECT_EQ(engine::Tweens::KillTarget(rig), 1);
}

// Each camera remembers the record it replaced when it was switched on and puts that back when
// switched off; B stores A, so turning B off brings A back.
TEST(VirtualCameraTest, TheActiveCameraRecordIsLastInFirstOut) {
    engine::World world;
    Cam a = MakeCam("A", false);
    Cam b = MakeCam("B", false);
    a.object->SetActive(true);
    EXPECT_TRUE(VirtualCamera::ActiveVirtualCamera->Get() == &a.object->transform());
    b.object->SetActive(true);
    EXPECT_TRUE(VirtualCamera::ActiveVirtualCamera->Get() == &b.object->transform());
    b.object->SetActive(false);
    EXPECT_TRUE(VirtualCamera::ActiveVirtualCamera->Get() == &a.object->transform());

    // Out of order: disabling A first restores what A had stored (none); B's record stays A.
    b.object->SetActive(true);
    a.object->SetActive(false);
    EXPECT_FALSE(*VirtualCamera::ActiveVirtualCamera);
    b.object->SetActive(false);
    // B restores the A it had stored, even though A is switched off by now.
    EXPECT_TRUE(VirtualCamera::ActiveVirtualCamera->Get() == &a.object->transform());
}

TEST(VirtualCameraTest, TheControllerSwitchesItsCameras) {
    engine::World world;
    Object* host = Object::Create("Cameras");
    auto* ctrl = host->AddComponent<VirtualCameraController>();
    // Only the selection camera starts on, so each switch below has to turn one camera off and
    // another on.
    Cam sel = MakeCam("Selection"), limo = MakeCam("Limo", false), end = MakeCam("End", false);
    Cam photo = MakeCam("Photo", false);
    ctrl->selectionCam = sel.object;
    ctrl->limoCam = limo.object;
    ctrl->endCam = end.object;
    ctrl->photoCam = photo.object;

    ctrl->EnableLimoCam();
    EXPECT_FALSE(sel.object->activeSelf());
    EXPECT_TRUE(limo.object->activeSelf());
    ctrl->EnableEndCam();
    EXPECT_FALSE(sel.object->activeSelf());
    EXPECT_FALSE(limo.object->activeSelf());
    EXPECT_TRUE(end.object->activeSelf());
    ctrl->EnableSelectionCam();
    EXPECT_TRUE(ctrl->GetSelectionCam()->activeSelf());
    ctrl->DisableSelectionCam();
    EXPECT_FALSE(sel.object->activeSelf());

    Object* body = Object::Create("Body");
    // The photo camera follows the current character, so that is set before the camera is enabled.
    CharacterSetter::CurrentChar = engine::Ref<Object>(body);
    ctrl->EnablePhotoCam(engine::Boxed());
    EXPECT_TRUE(photo.object->activeSelf());
    EXPECT_TRUE(photo.rig->follow == &body->transform());
    ctrl->EnableCustomizationCam();  // none set: nothing happens
    ctrl->DisableCustomizationCam();

    // The newest controller wins.
    auto* second = Object::Create("More")->AddComponent<VirtualCameraController>();
    // The older controller is looked up only after a frame; its component must be gone while its
    // object stays.
    world.Step();
    EXPECT_TRUE(VirtualCameraController::Instance->Get() == second);
    EXPECT_EQ(host->GetComponent<VirtualCameraController>(), nullptr);
}

}  // namespace
