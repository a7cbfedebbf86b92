#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/VertexPath.h"

namespace engine {

// A path designed in the scene as cubic Bezier segments, sampled into a vertex path.
// `points` are anchor, control, control, anchor, control, control, anchor ... (3n + 1 of them;
// a closed path has 3n, the last two controls leading back to the first anchor), in the
// object's local space. Each segment gives `samplesPerSegment` vertices, so anchor k is vertex
// k × samplesPerSegment. A list of another length is drawn as straight lines through its points.
class BezierPath : public Component {
public:
    std::vector<glm::vec3> points;
    bool closed = false;
    int samplesPerSegment = 10;
    glm::vec3 up{0, 1, 0};  // the path's up for its rotations (world space)

    // In world space, sampled on first use; call Rebuild after changing the fields or moving it.
    const VertexPath& path();
    void Rebuild();

    int NumPoints() { return path().NumPoints(); }
    glm::vec3 GetPoint(int index) { return path().GetPoint(index); }
    glm::vec3 GetPointAtDistance(float distance) { return path().GetPointAtDistance(distance); }
    glm::quat GetRotationAtDistance(float distance) { return path().GetRotationAtDistance(distance); }
    float length() { return path().length(); }

private:
    VertexPath path_;
    bool built_ = false;
};

}  // namespace engine
