#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace QZGameBase {

class Waypoint;

// Walks the character's facing along the runway's waypoints and fires each point's actions
// when the character passes its plane. Forward motion comes from the animation.
class WaypointFollower : public engine::Component {
public:
    // The waypoint being approached; shared by every follower (each selectable body has one).
    static engine::ProcessStatic<int> PointIndex;

    engine::Ref<engine::Transform> self;
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    engine::Ref<engine::Transform> wayPointsParent;
    int overridePointIndex = -1;
    float distance = 0;
    float position_x = 0;
    bool moveByScript = false;
    bool isLookAtEnabled = true;
    engine::Ref<Waypoint> waitingWaypoint;
    engine::Tween tweener;

    void Start() override;
    void Update() override;

    // Null when the run is over (or the list is empty).
    engine::Transform* GetWayPoint() const;
    // Null when the current point is the last one.
    engine::Transform* GetNextWayPoint() const;

    void SetNewWayPoint();

private:
    bool collected_ = false;
    int madeIndex_ = -1;  // the PointIndex this follower's current waypoint was made for
};

}  // namespace QZGameBase
