/*
 * Tests the camera's conversions between world, viewport and screen points, and the lookup of the
 * main camera. Viewport x and y run from 0 to 1 starting at the bottom left, screen points are the
 * same in pixels, and z is in both the depth along the camera's forward direction. The lookup goes
 * by tag and enabled state at the moment of the call, so it needs no step to notice a new tag or a
 * disabled camera.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/input/Screen.h"

namespace coretest {
namespace {

using engine::Camera;
using engine::Object;
using glm::vec3;

class CameraTest : public CoreTest {
protected:
    Camera* MakeCamera(const std::string& name, const vec3& position, const vec3& euler, const char* tag = "MainCamera") {
        Object* o = Object::Create(name);
        o->tag = tag;
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToViewportPointMapsTheViewToTheUnitSquare) {
    // 30 is half of the 60 degree vertical field of view: at depth 4 the top edge lies tan 30 x 4,
    // about 2.31, above the axis. The width follows from the 1080 x 2340 screen: at depth 2 the
    // right edge is at about 0.53.
    const float tan30 = std::tan(30.0f * 3.1415927f / 180.0f);
    const float aspect = 1080.0f / 2340.0f;
    struct Case {
        const char* what;
        vec3 position, euler, world, viewport;
    };
    const std::vector<Case> cases = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 7}, {0.5f, 0.5f, 7}},
        {"straight ahead of a moved, turned camera", {1, 2, 3}, {0, 90, 0}, {5, 2, 3}, {0.5f, 0.5f, 4}},
        {"top edge of the view", {0, 0, 0}, {0, 0, 0}, {0, tan30 * 4, 4}, {0.5f, 1, 4}},
        {"bottom edge", {0, 0, 0}, {0, 0, 0}, {0, -tan30 * 4, 4}, {0.5f, 0, 4}},
        {"right edge, by the screen's aspect", {0, 0, 0}, {0, 0, 0}, {tan30 * aspect * 2, 0, 2}, {1, 0.5f, 2}},
        {"looking down: a point below is ahead", {0, 10, 0}, {90, 0, 0}, {0, 4, 0}, {0.5f, 0.5f, 6}},
        {"behind the camera has a negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -3}, {0.5f, 0.5f, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Camera* camera = MakeCamera("cam", c.position, c.euler);
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(c.world), c.viewport));
    }
}

TEST_F(CameraTest, ScreenAndViewportPointsRoundTripToTheWorld) {
    struct Case {
        int width, height;
        vec3 position, euler;
    };
    const std::vector<Case> cases = {
        {1080, 2340, {0, 0, 0}, {0, 0, 0}},
        {2340, 1080, {3, 1, -2}, {20, 135, 10}},
        {640, 480, {0, 5, 0}, {-30, -60, 0}},
    };
    // Some points lie outside the smaller screens, such as y = 2000 at 640 x 480; the mapping does
    // not clamp, so they must round-trip as well.
    const std::vector<vec3> screenPoints = {{0, 0, 1}, {540, 1170, 10}, {100, 2000, 0.5f}, {1000, 30, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Restart();
        engine::Screen::SetSize(c.width, c.height);
        Camera* camera = MakeCamera("cam", c.position, c.euler);
        camera->fieldOfView = 45;
        for (const vec3& s : screenPoints) {
            vec3 world = camera->ScreenToWorldPoint(s);
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), s, 2e-3f));
            // Divides by the screen size and keeps the depth, so 540 of 1080 pixels becomes 0.5.
            vec3 viewport{s.x / static_cast<float>(c.width), s.y / static_cast<float>(c.height), s.z};
            EXPECT_TRUE(Near(camera->ViewportToWorldPoint(viewport), world, 1e-3f));
        }
    }
}

TEST_F(CameraTest, ScreenCentreAtADepthIsThatFarAhead) {
    // The centre pixel of 1080 x 2340 lies on the camera's axis, and yaw 90 points that along +X:
    // x = 1 + 5 = 6.
    Camera* camera = MakeCamera("cam", {1, 2, 3}, {0, 90, 0});
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({540, 1170, 5}), {6, 2, 3}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({6, 2, 3}), {540, 1170, 5}, 1e-3f));
}

// A point in the camera's own plane has no projection, but it must not poison the numbers.
TEST_F(CameraTest, APointInTheCameraPlaneStaysFinite) {
    Camera* camera = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    // The second point is the camera's own position, where x, y and depth are all zero.
    for (const vec3& p : {vec3(1, 0, 0), vec3(0, 0, 0), vec3(-2, 3, 0)}) {
        vec3 v = camera->WorldToViewportPoint(p);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_FLOAT_EQ(v.z, 0);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("ui", {0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", {0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera("second", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object takes a camera out of the lookup just as disabling the component
    // does.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // Tagging happens at any time; the lookup reads the tag when asked.
    other->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), other);
    Object::Destroy(&other->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);  // skipped at once, before the end of the frame
    first->SetEnabled(true);
    // The destroyed camera is gone after the step, and the re-enabled first camera is found again.
    world().Step();
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
}  // namespace coretest
