/*
 * Answers point, direction and rotation queries along a polyline by distance travelled. The
 * constructor stores running lengths, which Locate searches to turn a distance into a segment and
 * a fraction; the other queries build on that. Paths with fewer than two vertices get fixed
 * answers.
 */
#include "engine/render/VertexPath.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

// cumulative_[i] is the distance from the first vertex to vertex i, so both lists have equal
// length.
VertexPath::VertexPath(std::vector<glm::vec3> vertices, glm::vec3 up) : vertices_(std::move(vertices)), up_(up) {
    cumulative_.reserve(vertices_.size());
    float total = 0;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        if (i > 0) total += glm::length(vertices_[i] - vertices_[i - 1]);
        cumulative_.push_back(total);
    }
}

glm::vec3 VertexPath::GetPoint(int index) const {
    // Must precede the clamp, whose upper bound would be -1 on an empty path.
    if (vertices_.empty()) return glm::vec3(0.0f);
    return vertices_[std::clamp(index, 0, NumPoints() - 1)];
}

// With cumulative lengths {0, 3, 7}, distance 5 ends at vertex 2, giving segment 1 and fraction (5
// - 3) / 4 = 0.5. The search starts at the second entry, so distance 0 still yields segment 0.
void VertexPath::Locate(float distance, int& segment, float& fraction) const {
    segment = 0;
    fraction = 0;
    if (vertices_.size() < 2) return;
    float d = std::clamp(distance, 0.0f, length());
    // First vertex at or beyond d; the segment ends there.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), d);
    int end = it == cumulative_.end() ? NumPoints() - 1 : static_cast<int>(it - cumulative_.begin());
    segment = end - 1;
    float span = cumulative_[end] - cumulative_[segment];
    fraction = span > 0 ? (d - cumulative_[segment]) / span : 1.0f;
}

glm::vec3 VertexPath::GetPointAtDistance(float distance) const {
    if (vertices_.size() < 2) return GetPoint(0);
    int segment;
    float fraction;
    Locate(distance, segment, fraction);
    return glm::mix(vertices_[segment], vertices_[segment + 1], fraction);
}

glm::vec3 VertexPath::GetDirectionAtDistance(float distance) const {
    if (vertices_.size() < 2) return glm::vec3(0, 0, 1);
    int segment;
    float fraction;
    Locate(distance, segment, fraction);
    // Skip zero-length segments (repeated vertices) forwards, then backwards.
    for (int s = segment; s + 1 < NumPoints(); ++s) {
        glm::vec3 d = vertices_[s + 1] - vertices_[s];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    for (int s = segment; s > 0; --s) {
        glm::vec3 d = vertices_[s] - vertices_[s - 1];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    // Every vertex coincides, so there is no direction to report and +Z stands in.
    return glm::vec3(0, 0, 1);
}

glm::quat VertexPath::GetRotationAtDistance(float distance) const {
    return LookRotation(GetDirectionAtDistance(distance), up_);
}

}  // namespace engine
