/*
 * Turns the designed points into a world-space VertexPath on first use and keeps it until Rebuild
 * runs again. Point lists that form whole cubic segments are sampled; others pass through as a
 * polyline.
 */
#include "engine/render/BezierPath.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT(BezierPath, FIELDS(points, closed, samplesPerSegment, up))

namespace {
glm::vec3 Cubic(const glm::vec3& a, const glm::vec3& c1, const glm::vec3& c2, const glm::vec3& b, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * b;
}
}  // namespace

const VertexPath& BezierPath::path() {
    if (!built_) Rebuild();
    return path_;
}

void BezierPath::Rebuild() {
    built_ = true;
    std::vector<glm::vec3> local;
    size_t n = points.size();
    // Open paths need 4, 7, 10... points, closed ones 6, 9, 12...; shorter lists become straight
    // lines without a warning.
    bool bezier = n >= 4 && (closed ? n % 3 == 0 : n % 3 == 1);
    if (n > 1 && !bezier && n >= 4)
        Log::Warning(DebugPath() + ": " + std::to_string(n) + " points do not make whole Bezier segments; using straight lines");
    if (!bezier) {
        local = points;
        if (closed && n > 1) local.push_back(points.front());
    } else {
        int samples = std::max(1, samplesPerSegment);
        size_t segments = closed ? n / 3 : (n - 1) / 3;
        for (size_t s = 0; s < segments; ++s) {
            const glm::vec3& a = points[3 * s];
            // The modulo matters only for the last segment of a closed path, whose end is point 0.
            const glm::vec3& b = points[(3 * s + 3) % n];
            // Stops short of the end anchor, which the next segment adds as its start, so anchors
            // are not doubled. Seven open points at 10 samples give 2 × 10 vertices plus the final
            // anchor, 21.
            for (int k = 0; k < samples; ++k)
                local.push_back(Cubic(a, points[3 * s + 1], points[3 * s + 2], b, static_cast<float>(k) / samples));
        }
        local.push_back(closed ? points.front() : points.back());
    }
    for (glm::vec3& p : local) p = transform().TransformPoint(p);
    path_ = VertexPath(std::move(local), up);
}

}  // namespace engine
