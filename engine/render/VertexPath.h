#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A polyline sampled from a designed path: vertices in order and the distance along it to
// each. Queries by travelled distance stop at the ends.
class VertexPath {
public:
    VertexPath() = default;
    explicit VertexPath(std::vector<glm::vec3> vertices, glm::vec3 up = glm::vec3(0, 1, 0));

    int NumPoints() const { return static_cast<int>(vertices_.size()); }
    glm::vec3 GetPoint(int index) const;  // clamped to the vertex list; origin when empty
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    glm::vec3 GetPointAtDistance(float distance) const;
    glm::vec3 GetDirectionAtDistance(float distance) const;  // unit tangent; +Z when undefined
    // Facing along the path with the path's up as near up as it can be.
    glm::quat GetRotationAtDistance(float distance) const;

private:
    // The segment holding `distance` and the fraction along it.
    void Locate(float distance, int& segment, float& fraction) const;

    std::vector<glm::vec3> vertices_;
    std::vector<float> cumulative_;
    glm::vec3 up_{0, 1, 0};
};

}  // namespace engine
