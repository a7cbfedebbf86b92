/*
 * Leads a character along the waypoints gathered at Start from all tagged parents. Update tests
 * whether the current point has been passed, advances the shared PointIndex and calls
 * SetNewWayPoint. That call fires the actions of the point left behind, then prepares the turn and
 * distances for the new one. Optionally Update also eases the character sideways towards the
 * point.
 */
#include "game/characters/WaypointFollower.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "framework/Easing.h"
#include "game/characters/Waypoint.h"

namespace QZGameBase {

// Shared by all followers, so a body that takes over continues from the point its predecessor
// reached.
engine::ProcessStatic<int> WaypointFollower::PointIndex{0};

void WaypointFollower::Start() {
    self = &transform();
    std::vector<engine::Object*> parents = engine::Object::FindGameObjectsWithTag("WaypointParent");
    if (parents.empty()) {
        engine::Log::Error("Waypoints not found!");
        SetEnabled(false);
        return;
    }
    auto priorityOf = [](engine::Object* o) {
        auto* p = o->GetComponent<WaypointParent>();
        return p ? p->priority : 0;
    };
    // Stable: equal priorities keep the scene's order.
    for (size_t i = 0; i + 1 < parents.size(); ++i)
        for (size_t j = 0; j + 1 < parents.size() - i; ++j)
            if (priorityOf(parents[j]) > priorityOf(parents[j + 1])) std::swap(parents[j], parents[j + 1]);
    // Joins the children of all parents into one list, so PointIndex runs on across groups: with 3
    // points in the first group, index 3 is the first of the second.
    for (engine::Object* p : parents) {
        wayPointsParent = &p->transform();
        for (engine::Transform* child : p->transform().children()) wayPoints.emplace_back(child);
    }
    // An override of 0 keeps the shared progress; it does not restart the route.
    if (overridePointIndex > 0) PointIndex = overridePointIndex;
    collected_ = true;
    SetNewWayPoint();
}

engine::Transform* WaypointFollower::GetWayPoint() const {
    int i = PointIndex;
    if (i < 0 || i >= static_cast<int>(wayPoints.size())) return nullptr;
    return wayPoints[static_cast<size_t>(i)].Get();
}

engine::Transform* WaypointFollower::GetNextWayPoint() const {
    int i = PointIndex + 1;
    if (i < 0 || i >= static_cast<int>(wayPoints.size())) return nullptr;
    return wayPoints[static_cast<size_t>(i)].Get();
}

void WaypointFollower::SetNewWayPoint() {
    if (Waypoint* waiting = waitingWaypoint.Get()) {
        // Cleared before the call, so an action that leads back into SetNewWayPoint cannot fire
        // this point twice.
        waitingWaypoint.Reset();
        waiting->CallEvent();
        for (engine::Transform* marker : waiting->transform().children()) marker->gameObject().SetActive(false);
    }
    waitingWaypoint.Reset();
    // Recorded even when the route has run out, or Update would see a mismatch and set up again
    // every frame.
    madeIndex_ = PointIndex;
    engine::Transform* point = GetWayPoint();
    if (!point) return;
    engine::Transform& me = transform();

    tweener.Kill();
    distance = glm::length(point->position() - me.position());
    position_x = me.position().x;

    if (isLookAtEnabled) {
        glm::vec3 look = point->position();
        // Looking at its own height keeps the character upright on slopes and steps.
        look.y = me.position().y;
        engine::Ref<engine::Transform> meRef(&me);
        tweener = engine::Tweens::LookAt(me, look, 0.35f).OnComplete({this, [meRef, look] {
                                                                   if (meRef) meRef->LookAt(look);
                                                               }});
    }
    waitingWaypoint = point->gameObject().GetComponent<Waypoint>();
}

void WaypointFollower::Update() {
    if (!collected_) return;
    // Another body passed points while this one was away: those actions already fired, so take
    // up the current point afresh instead of firing a stale one.
    if (madeIndex_ != PointIndex) {
        waitingWaypoint.Reset();
        SetNewWayPoint();
    }
    engine::Transform* point = GetWayPoint();
    if (!point) return;
    engine::Transform& me = transform();

    glm::vec3 toPoint = point->position() - me.position();
    float len = glm::length(toPoint);
    glm::vec3 dir = len < 1e-5f ? glm::vec3(0.0f) : toPoint / len;
    // The point counts as passed once it no longer lies ahead along its own forward, so that
    // forward must follow the route. Standing exactly on it gives a zero direction and also
    // counts.
    if (glm::dot(dir, point->forward()) <= 0.0f) {
        // The index moves first: SetNewWayPoint still holds the old point in waitingWaypoint to
        // fire, and reads the new one by index.
        PointIndex = PointIndex + 1;
        SetNewWayPoint();
        return;
    }
    if (moveByScript && distance > 0.0f) {
        glm::vec3 flat = point->position();
        flat.y = me.position().y;
        float d = glm::length(flat - me.position());
        float progress = (distance - d) / distance;
        // With distance 10 and 5 left, progress is 0.5 and the sine curve gives 0.5, so x from 0
        // towards 4 becomes 2. Only x is written; y and z stay as they are.
        float e = std::clamp(Easings::EaseInOutSine(progress), 0.0f, 1.0f);
        glm::vec3 p = me.position();
        p.x = position_x + (point->position().x - position_x) * e;
        me.SetPosition(p);
    }
}

REFLECT(WaypointFollower, FIELDS(overridePointIndex, moveByScript, isLookAtEnabled), METHODS(SetNewWayPoint))

}  // namespace QZGameBase
