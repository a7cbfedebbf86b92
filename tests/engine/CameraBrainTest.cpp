/*
 * Steps a world holding one camera, its CameraBrain and two rigs, and checks the view the camera
 * ends up with. On a step the brain takes the live rig and gives its position, rotation and field
 * of view to the camera; when the live rig changes, it starts a blend from the view shown at that
 * moment. The frame of the switch has progress 0, so n further frames give n/60 s of blend. Tests
 * therefore take one step to settle on the first rig before they switch.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/scene/SceneManager.h"

namespace coretest {
namespace {

using engine::CameraBlendStyle;
using engine::CameraBrain;
using engine::CameraRig;
using engine::Object;
using glm::vec3;

// A main camera with its brain, and rigs at x = 0 (fov 60, facing +Z) and x = 10 (fov 40,
// turned 90 to the right); `b` starts inactive.
class CameraBrainTest : public CoreTest {
protected:
    // Adds b last and then deactivates it: with equal priorities the rig enabled last is live, so
    // activating b later is what triggers a switch away from a.
    void Build(float blendTime, CameraBlendStyle style) {
        Object* o = Object::Create("Main Camera");
        o->tag = "MainCamera";
        camera = o->AddComponent<engine::Camera>();
        brain = o->AddComponent<CameraBrain>();
        brain->blendTime = blendTime;
        brain->blendStyle = style;
        a = MakeRig("a", {0, 0, 0}, 0, 60);
        b = MakeRig("b", {10, 0, 0}, 90, 40);
        b->gameObject().SetActive(false);
    }
    CameraRig* MakeRig(const std::string& name, const vec3& position, float yaw, float fov) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles({0, yaw, 0});
        auto* rig = o->AddComponent<CameraRig>();
        rig->fieldOfView = fov;
        return rig;
    }
    vec3 CameraPosition() const { return camera->transform().position(); }
    float CameraYaw() const { return camera->transform().eulerAngles().y; }

    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    CameraRig* a = nullptr;
    CameraRig* b = nullptr;
};

TEST_F(CameraBrainTest, TheFirstLiveRigIsACutAndTheBrainReportsIt) {
    Build(2, CameraBlendStyle::EaseInOut);
    EXPECT_EQ(brain->ActiveRig(), nullptr);  // the brain runs after LateUpdate
    world().Step();
    EXPECT_EQ(brain->ActiveRig(), a);
    // There is no earlier view to blend from, so the 2 s blend time does not apply and progress
    // reads 1, meaning finished.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendProgress(), 1);
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraBrainTest, ALinearBlendIsHalfwayAtHalfTheBlendTimeAndEndsOnTime) {
    Build(1, CameraBlendStyle::Linear);
    world().Step();
    b->gameObject().SetActive(true);
    world().Step();  // the switch: the old view still shows, the blend starts
    EXPECT_EQ(brain->ActiveRig(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendProgress(), 0);
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));

    // Halfway between the rigs in all three values: x from 0 to 10 is 5, yaw from 0 to 90 is 45,
    // field of view from 60 to 40 is 50.
    world().StepFrames(30);  // 0.5 s
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-5f);
    EXPECT_TRUE(Near(CameraPosition(), {5, 0, 0}));
    EXPECT_NEAR(CameraYaw(), 45, 1e-2f);
    EXPECT_NEAR(camera->fieldOfView, 50, 1e-3f);

    world().StepFrames(29);
    EXPECT_TRUE(brain->IsBlending());
    world().Step();  // 1 s after the switch
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {10, 0, 0}));
    EXPECT_NEAR(CameraYaw(), 90, 1e-2f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(CameraBrainTest, BlendStylesShapeTheWayBetweenRigs) {
    struct Case {
        CameraBlendStyle style;
        float blendTime;
        // Camera x at the switch frame and 15 and 30 frames later, which is t = 0, 0.25 and 0.5 of
        // a 1 s blend. For the eased case t = 0.25 gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, so x
        // = 1.5625.
        float xAtSwitch, xAtQuarter, xAtHalf;
    };
    const std::vector<Case> cases = {
        {CameraBlendStyle::Linear, 1, 0, 2.5f, 5},
        {CameraBlendStyle::EaseInOut, 1, 0, 1.5625f, 5},  // 3t^2 - 2t^3: slow out, slow in
        {CameraBlendStyle::Cut, 1, 10, 10, 10},
        {CameraBlendStyle::EaseInOut, 0, 10, 10, 10},  // no blend time is a cut too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << ", time " << c.blendTime);
        Restart();
        Build(c.blendTime, c.style);
        world().Step();
        b->gameObject().SetActive(true);
        world().Step();
        EXPECT_NEAR(CameraPosition().x, c.xAtSwitch, 1e-3f);
        world().StepFrames(15);
        EXPECT_NEAR(CameraPosition().x, c.xAtQuarter, 1e-3f);
        world().StepFrames(15);
        EXPECT_NEAR(CameraPosition().x, c.xAtHalf, 1e-3f);
    }
}

TEST_F(CameraBrainTest, ReleasingTheLiveRigMidBlendBlendsBackFromTheViewShown) {
    Build(1, CameraBlendStyle::Linear);
    world().Step();
    b->gameObject().SetActive(true);
    world().StepFrames(31);
    ASSERT_TRUE(Near(CameraPosition(), {5, 0, 0}));

    b->gameObject().SetActive(false);
    world().Step();
    EXPECT_EQ(brain->ActiveRig(), a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendProgress(), 0);
    // The new blend starts from the view at x = 5, not from the released rig at x = 10, so the
    // camera does not jump; it then takes the full 1 s back, passing 2.5 after 30 frames.
    EXPECT_TRUE(Near(CameraPosition(), {5, 0, 0}));
    world().StepFrames(30);
    EXPECT_TRUE(Near(CameraPosition(), {2.5f, 0, 0}));
    world().StepFrames(30);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));
}

TEST_F(CameraBrainTest, BlendsTrackAMovingRigAndTimeScaleZeroHoldsThem) {
    Build(1, CameraBlendStyle::Linear);
    world().Step();
    b->gameObject().SetActive(true);
    world().Step();
    world().StepFrames(30);
    b->transform().SetPosition({20, 0, 0});  // the rig moves on while the view blends to it
    world().Step();
    // 31 of 60 blend frames are done and the rig's position is read afresh, so x is 20 x 31/60,
    // about 10.33, and not the 5.17 that its old position would give.
    EXPECT_NEAR(CameraPosition().x, 20.0f * 31.0f / 60.0f, 1e-3f);

    engine::Time::timeScale = 0;  // blends run on game time
    world().StepFrames(60);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 20.0f * 31.0f / 60.0f, 1e-3f);
    engine::Time::timeScale = 1;
    world().StepFrames(29);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {20, 0, 0}));
}

TEST_F(CameraBrainTest, WithNoLiveRigTheCameraStaysWhereItIs) {
    Build(1, CameraBlendStyle::Linear);
    world().Step();
    // Raising the rig to y = 3 makes the held view differ from the origin, so a camera reset to a
    // default pose would be noticed.
    a->transform().SetPosition({0, 3, 0});
    world().Step();
    ASSERT_TRUE(Near(CameraPosition(), {0, 3, 0}));
    a->gameObject().SetActive(false);
    world().StepFrames(3);
    EXPECT_EQ(brain->ActiveRig(), nullptr);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {0, 3, 0}));

    // The next rig blends in from there.
    b->gameObject().SetActive(true);
    // Half of the way from the held view (0, 3, 0) to (10, 0, 0), even though no rig was live in
    // between.
    world().StepFrames(31);
    EXPECT_TRUE(Near(CameraPosition(), {5, 1.5f, 0}));
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// The level kit's camera and a level's rigs come from scene files.
TEST_F(CameraBrainTest, CamerasRigsAndTheBrainLoadFromASceneFile) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("mia-camera-" + std::to_string(::getpid()) + ".json");
    // follow and lookAt refer to an object by its id, girl, and not by its name, Girl. Both rigs
    // have priority 12, so the inactive one takes over once it is activated.
    std::ofstream(file) << R"({
      "objects": [
        {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [
          {"type": "Camera", "fieldOfView": 50, "clearFlags": "SolidColor", "backgroundColor": "#102030FF"},
          {"type": "CameraBrain", "blendTime": 0.5, "blendStyle": "Linear"}]},
        {"id": "girl", "name": "Girl", "transform": {"position": [0, 0, 5]}},
        {"id": "wide", "name": "Wide", "components": [{"type": "CameraRig", "priority": 12}]},
        {"id": "close", "name": "Close", "active": false, "components": [
          {"type": "CameraRig", "priority": 12, "follow": "girl", "lookAt": "girl", "cameraDistance": 3,
           "trackedObjectOffset": [0, 1.5, 0], "followOffset": [0, 0, 0], "fieldOfView": 35, "framing": true}]}
      ]})";
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadNow(file.string(), false, &error)) << error;
    fs::remove(file);

    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::SolidColor);
    auto* sceneBrain = main->GetComponent<CameraBrain>();
    ASSERT_NE(sceneBrain, nullptr);
    EXPECT_EQ(sceneBrain->blendStyle, CameraBlendStyle::Linear);

    world().Step();
    EXPECT_EQ(sceneBrain->ActiveRig()->gameObject().name, "Wide");
    engine::Object* close = nullptr;
    // The wanted object is still inactive, so the search must cover inactive objects too.
    for (Object* o : world().ObjectsInOrder(true))
        if (o->name == "Close") close = o;
    ASSERT_NE(close, nullptr);
    close->SetActive(true);
    // The view has then arrived: girl at (0, 0, 5) plus the offset (0, 1.5, 0) is the tracked
    // point, and cameraDistance 3 puts the camera at (0, 1.5, 2), so the point has depth 3.
    world().StepFrames(31);  // the switch frame, then the scene's 0.5 s
    EXPECT_EQ(sceneBrain->ActiveRig()->gameObject().name, "Close");
    EXPECT_FALSE(sceneBrain->IsBlending());
    // The tracked point, above her, straight ahead at the framing distance.
    EXPECT_TRUE(Near(main->WorldToViewportPoint({0, 1.5f, 5}), {0.5f, 0.5f, 3}, 1e-3f));
    EXPECT_FLOAT_EQ(main->fieldOfView, 35);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
}  // namespace coretest
