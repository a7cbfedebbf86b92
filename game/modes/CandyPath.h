#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationCurve.h"

namespace engine {
class BezierPath;
class Object;
}  // namespace engine

// The needle cutting a shape out of the candy: while the pointer is held it runs along the
// outline by itself; each corner breaks a piece off, the last one wins. Held for a second
// without a pause the hand shakes, at two the shape cracks and the game is lost.
class CandyPath : public engine::Component {
public:
    engine::Ref<engine::BezierPath> pathCreator;
    float speed = 0.2f;
    float distanceTravelled = 0;
    std::vector<engine::Ref<engine::Object>> candy;
    std::vector<engine::Ref<engine::Object>> candyBroken;
    std::vector<glm::vec3> pathPoints;
    float timer = 0;
    float smooth = 6;
    engine::AnimationCurve animCurve;
    bool gameEnd = false;
    engine::Ref<engine::Object> slowDownObj;

    static constexpr float kShakeAfter = 1;
    static constexpr float kCrackAfter = 2;
    static constexpr float kCornerTolerance = 0.005f;

    void Start() override;
    void Update() override;

protected:
    struct Corner {
        int vertex;
        int piece;
    };
    // The corners in test order; the last one ends the game.
    virtual std::vector<Corner> Corners() const = 0;
    virtual std::vector<engine::Ref<engine::Object>>& Shape() = 0;
    virtual std::vector<engine::Ref<engine::Object>>& ShapeBroken() = 0;

private:
    void Crack();
    void TestCorners();
    void SetSlowDown(bool on);
};

// The star: five pieces, corners at vertices 2, 4, 8, 12 and 13.
class StarPath : public CandyPath {
public:
    std::vector<engine::Ref<engine::Object>> Star;
    std::vector<engine::Ref<engine::Object>> StarBroken;
    StarPath() { speed = 0.2f; }

protected:
    std::vector<Corner> Corners() const override { return {{2, 0}, {4, 1}, {8, 2}, {12, 3}, {13, 4}}; }
    std::vector<engine::Ref<engine::Object>>& Shape() override { return Star; }
    std::vector<engine::Ref<engine::Object>>& ShapeBroken() override { return StarBroken; }
};

// The triangle: six pieces, corners at vertices 1 to 6.
class TrianglePath : public CandyPath {
public:
    std::vector<engine::Ref<engine::Object>> Triangle;
    std::vector<engine::Ref<engine::Object>> TriangleBroken;
    TrianglePath() { speed = 0.1f; }

protected:
    std::vector<Corner> Corners() const override { return {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}; }
    std::vector<engine::Ref<engine::Object>>& Shape() override { return Triangle; }
    std::vector<engine::Ref<engine::Object>>& ShapeBroken() override { return TriangleBroken; }
};
