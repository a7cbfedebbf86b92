#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Orders a group of waypoints: its children, in child order. Its object is tagged "WaypointParent".
class WaypointParent : public engine::Component {
public:
    int priority = 0;
};

// The actions of one runway point, fired once when the character passes it.
class Waypoint : public ScriptBase {
public:
    EventName callEvent = EventName::Undefined;
    int eventParam = 0;
    engine::SceneEvent<> pointEvent;
    bool activateCustomBar = false;
    bool stopCustomBar = false;
    bool hideSelectionSet = false;

    void CallEvent();
    void ActivateCustomBar();
    void StopCustomBar();
    void HideSelectionSet();
};

}  // namespace QZGameBase
