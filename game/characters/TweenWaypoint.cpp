/*
 * Start turns the children of waypointParent into one path tween and keeps its handle in tween;
 * without a parent it only logs a warning.
 */
#include "game/characters/TweenWaypoint.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace QZGameBase {

void TweenWaypoint::Start() {
    engine::Transform* parent = waypointParent.Get();
    if (!parent) {
        engine::Log::Warning("TweenWaypoint: " + DebugPath() + " has no waypoint parent; it stays put");
        return;
    }
    std::vector<glm::vec3> points;
    // Positions are copied once, in child order, so moving a waypoint later does not change the
    // path.
    for (engine::Transform* child : parent->children()) points.push_back(child->position());
    engine::PathOptions options;
    options.type = pathType;
    options.mode = pathMode;
    options.resolution = 10;
    options.lookAhead = 0.01f;
    tween = engine::Tweens::Path(transform(), std::move(points), duration, options).SetEase(ease).SetDelay(delay);
}

REFLECT(TweenWaypoint, FIELDS(waypointParent, duration, pathType, pathMode, ease, delay))

}  // namespace QZGameBase
