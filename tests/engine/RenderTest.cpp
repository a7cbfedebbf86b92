/*
 * Checks the data side of rendering: shared materials, material tweens, animation curves, Bezier
 * paths, temporary textures, the video player and the fog settings. Where a test needs a scene, it
 * hands JSON text to Load, which passes it through a temporary file to the scene loader, and then
 * finds the objects by name. Materials and fog settings belong to the current world, so Restart
 * replaces them. Expected times assume frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/BezierPath.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/MaterialTweens.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Material;
using engine::Object;

// Gives the scene loader one curve field and one material field to fill from JSON. The material is
// optional because the Needle scene sets only the curve.
class CurveHolder : public engine::Component {
public:
    engine::AnimationCurve curve;
    engine::Ref<Material> material;
};
REFLECT(CurveHolder, FIELDS(curve, material), OPTIONAL(material))

class RenderTest : public CoreTest {
protected:
    // Tests that never call Load leave no file behind; remove then just returns false.
    ~RenderTest() override { fs::remove(file); }
    // Loads one scene file's objects into the active scene; the error text when it fails.
    std::string Load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it. Opening it again truncates it, so a second Load in
        // the same test starts clean.
        std::ofstream(file) << text;
        try {
            // Spans the whole load and closes when the try block is left, by success or by an
            // exception, so the batch is over before Load returns.
            engine::World::WakeBatch batch(world());
            engine::SceneLoader::LoadInto(world().activeScene(), file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // The process id keeps test processes that run at the same time from overwriting each other's
    // scene.
    fs::path file = fs::temp_directory_path() / ("mia-render-" + std::to_string(::getpid()) + ".json");
};

TEST_F(RenderTest, MaterialsAreSharedByName) {
    ASSERT_EQ(Load(R"({"objects": [
        {"id": "wall", "name": "Wall", "components": [{"type": "Renderer", "materials": ["Brick", "Paint"]}]},
        {"id": "door", "name": "Door", "components": [{"type": "Renderer", "materials": ["Paint"]},
                                                     {"type": "CurveHolder", "material": "Paint"}]}]})"),
              "");
    auto* wall = Object::Find("Wall")->GetComponent<engine::Renderer>();
    auto* door = Object::Find("Door")->GetComponent<engine::Renderer>();
    ASSERT_EQ(wall->materialCount(), 2);
    // Paint is slot 1 of the wall and slot 0 of the door; both must refer to one material, not to
    // two with equal contents. Slot 2 is one past the wall's last and reads as an empty reference.
    EXPECT_TRUE(wall->GetMaterial(1) == door->sharedMaterial());
    EXPECT_TRUE(Object::Find("Door")->GetComponent<CurveHolder>()->material == Material::Find("Paint"));
    EXPECT_FALSE(wall->GetMaterial(2));

    // Changed through the door and read back through the wall and by name, which works only
    // because all three share the object.
    door->sharedMaterial()->SetColor("_TintColor", Color{1, 0, 0, 1});
    door->sharedMaterial()->SetTexture("_Main", "globe2");
    EXPECT_EQ(wall->GetMaterial(1)->GetColor("_TintColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Material::Shared("Paint")->GetTexture("_Main"), "globe2");
    EXPECT_EQ(Material::Shared("Brick")->GetColor("_TintColor"), Color::White());  // unset reads white
    EXPECT_EQ(Material::Shared("Brick")->GetTexture("_Main"), "");

    // Replaces what the wall's slot refers to. The Paint material is not altered, so the door
    // keeps it.
    wall->SetMaterial(1, Material::Shared("Fresh"));
    EXPECT_EQ(wall->GetMaterial(1)->name(), "Fresh");
    EXPECT_EQ(door->sharedMaterial()->name(), "Paint");

    // The list holds a number where a name belongs; the load has to fail with a message that says
    // so.
    std::string error = Load(R"({"objects": [{"id": "x", "components": [{"type": "Renderer", "materials": [3]}]}]})");
    EXPECT_NE(error.find("material name"), std::string::npos) << error;

    Restart();  // a new world has its own materials
    EXPECT_FALSE(Material::Find("Paint"));
}

TEST_F(RenderTest, MaterialColourTweenYoyosBackAndStopsWithKillTarget) {
    auto flash = Material::Shared("Flash");
    flash->SetColor("_TintColor", Color{0, 0, 0, 1});
    // Two loops of 0.5 s take 30 frames out and 30 back. After 15 frames the linear ease is
    // halfway, so red is 0.5; after 75 frames the tween is over and the colour is back at its
    // starting black.
    engine::Tweens::MaterialColor(*flash, "_TintColor", Color{1, 1, 1, 1}, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo);
    world().StepFrames(15);
    EXPECT_NEAR(flash->GetColor("_TintColor").r, 0.5f, 1e-4f);
    world().StepFrames(60);
    EXPECT_EQ(flash->GetColor("_TintColor"), (Color{0, 0, 0, 1}));

    engine::Tweens::MaterialFade(*flash, "_TintColor", 0, 1);
    world().StepFrames(30);
    // The tween is found by the material it acts on. The count is 1 because the colour tween above
    // has already finished, leaving just the fade, which is halfway through its second.
    EXPECT_EQ(engine::Tweens::KillTarget(flash.Get()), 1);
    float alpha = flash->GetColor("_TintColor").a;
    // Another 60 frames would have taken a live fade to 0, so an unchanged alpha shows that it was
    // really stopped.
    world().StepFrames(60);
    EXPECT_FLOAT_EQ(flash->GetColor("_TintColor").a, alpha);
}

TEST_F(RenderTest, AnimationCurveInterpolatesHermiteAndHoldsItsEnds) {
    struct Case {
        engine::AnimationCurve curve;
        float t, expected;
    };
    using engine::AnimationCurve;
    // The ease has flat tangents, so it follows 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625. The last number of a key is its outgoing tangent, here 2 in the 0.75 case. Keys
    // given out of order are sorted, a single key holds its value at all times, and a curve
    // without keys gives 0.
    const Case cases[] = {
        {AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {AnimationCurve::Linear(0, 0, 2, 4), -1.0f, 0.0f},  // held before the first key
        {AnimationCurve::Linear(0, 0, 2, 4), 9.0f, 4.0f},   // and after the last
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},  // 0.5 + 0.125 * 2
        {AnimationCurve({{1, 1, 0, 0}, {0, 0, 0, 0}}), 0.5f, 0.5f},   // keys out of order
        {AnimationCurve({{0.3f, 7, 0, 0}}), 5.0f, 7.0f},
        {AnimationCurve(), 0.5f, 0.0f},
        {AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;

    // Only the two tangents that face the segment are given. At slope 1 they make a straight line,
    // so 0.3 maps to 0.3; had they been read as 0, the result would be 0.216.
    ASSERT_EQ(Load(R"({"objects": [{"id": "n", "name": "Needle", "components": [{"type": "CurveHolder",
        "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}}]}]})"),
              "");
    EXPECT_NEAR(Object::Find("Needle")->GetComponent<CurveHolder>()->curve.Evaluate(0.3f), 0.3f, 1e-5f);
}

TEST_F(RenderTest, BezierPathSamplesVerticesAndStopsAtItsEnd) {
    // A 2 x 1 rectangle of straight segments (controls on the edges), moved by its object.
    ASSERT_EQ(Load(R"({"objects": [{"id": "p", "name": "Star", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "BezierPath", "samplesPerSegment": 4, "up": [0, 0, -1], "points": [
          [0, 0, 0], [0.5, 0, 0], [1.5, 0, 0], [2, 0, 0], [2, 0.25, 0], [2, 0.75, 0], [2, 1, 0],
          [1.5, 1, 0], [0.5, 1, 0], [0, 1, 0]]}]}]})"),
              "");
    auto* path = Object::Find("Star")->GetComponent<engine::BezierPath>();
    // Ten points are three cubic segments, as neighbours share their end point: 1 + 3 * 3. With 4
    // samples each, plus the starting vertex, that makes 13.
    ASSERT_EQ(path->NumPoints(), 13);
    EXPECT_EQ(path->GetPoint(4), glm::vec3(2, 0, 5));  // the corner lands on vertex 4
    EXPECT_EQ(path->GetPoint(8), glm::vec3(2, 1, 5));
    // The edges measure 2, 1 and 2. A distance of 2.5 is therefore halfway up the second edge, and
    // distances outside 0 to 5 are held at the nearer end. The z of 5 comes from the object's
    // position.
    EXPECT_NEAR(path->length(), 5.0f, 1e-4f);
    EXPECT_NEAR(glm::length(path->GetPointAtDistance(2.5f) - glm::vec3(2, 0.5f, 5)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(path->GetPointAtDistance(99) - glm::vec3(0, 1, 5)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(path->GetPointAtDistance(-1) - glm::vec3(0, 0, 5)), 0, 1e-5f);
    // Facing along the path: +X on the first edge, +Y up the second, -X at the (clamped) end.
    EXPECT_NEAR(glm::length(path->GetRotationAtDistance(1) * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)), 0, 1e-4f);
    // The rotation turns the local +Z axis into the direction of travel, so that axis is what gets
    // compared.
    EXPECT_NEAR(glm::length(path->GetRotationAtDistance(2.5f) * glm::vec3(0, 0, 1) - glm::vec3(0, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(path->GetRotationAtDistance(50) * glm::vec3(0, 0, 1) - glm::vec3(-1, 0, 0)), 0, 1e-4f);

    // A curved segment is sampled on the curve, not through its controls.
    path->points = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // Needed after each change: points is a plain member, and assigning it does not recompute the
    // vertices.
    path->Rebuild();
    // There are still 4 samples per segment, so vertex 2 is at t = 0.5, where each inner control
    // weighs 0.375. Both have y = 1, which gives 0.75, below the controls themselves.
    EXPECT_NEAR(path->GetPoint(2).y, 0.75f, 1e-5f);

    // A list that is not whole segments is drawn straight, with a warning.
    path->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}};
    path->Rebuild();
    // Five points do not fit 1 + 3n, so each point becomes a vertex as it stands and no samples
    // are added.
    EXPECT_EQ(path->NumPoints(), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"Bezier"}), 1);
}

TEST_F(RenderTest, TemporaryTexturesAndTheVideoStandIn) {
    auto tex = engine::RenderTexture::GetTemporary(404, 404, 0, engine::RenderTextureFormat::ARGB32, true);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 404);
    EXPECT_TRUE(tex->linear());
    EXPECT_TRUE(engine::RenderTexture::Find(tex->name()) == tex);
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 1);

    Object* host = Object::Create("host");
    auto* video = host->AddComponent<engine::VideoPlayer>();
    // The player holds its own reference to the texture, so that the release below can be seen to
    // clear it as well.
    video->targetTexture = tex;
    video->Play();
    EXPECT_FALSE(video->isPlaying());  // nothing to play
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"no creative"}), 1);
    video->url = "square_ad.mp4";
    video->Play();
    // 60 frames are one second of playback; Stop then rewinds to 0 rather than pausing.
    world().StepFrames(60);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_NEAR(video->time(), 1.0, 1e-3);
    video->Stop();
    EXPECT_EQ(video->time(), 0.0);

    // Releasing ends the texture itself, so both references to it turn empty. The second call gets
    // an empty reference and must not take the count below 0.
    engine::RenderTexture::ReleaseTemporary(tex);
    EXPECT_FALSE(tex);
    EXPECT_FALSE(video->targetTexture);
    engine::RenderTexture::ReleaseTemporary(tex);  // twice is harmless
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 0);
}

TEST_F(RenderTest, FogStartsOffInEachWorld) {
    EXPECT_FALSE(engine::RenderSettings::Current().fog.enabled);
    // Written through one Current() call and read through another, so the change must persist
    // within the world until Restart.
    engine::RenderSettings::Current().fog.enabled = true;
    engine::RenderSettings::Current().fog.color = Color{0.2f, 0.3f, 0.4f, 1};
    EXPECT_TRUE(engine::RenderSettings::Current().fog.enabled);
    Restart();
    EXPECT_FALSE(engine::RenderSettings::Current().fog.enabled);
}

}  // namespace
}  // namespace coretest
