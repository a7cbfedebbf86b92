#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"

namespace engine {

class Object;

// One moment of a timeline: at `at` seconds, call a binding and/or switch an object on or off.
struct TimelineEntry {
    using IsReflectedRecord = void;
    float at = 0;
    Binding call;
    Ref<Object> activate;
    bool on = true;
};

// Plays a scene-authored list of entries from the moment the component starts, on game time
// (or unscaled time), as a routine: it stops when its object is deactivated or destroyed. Every
// entry writes a log line, so a trace shows what the scene's timeline did and when.
class Timeline : public Component {
public:
    std::vector<TimelineEntry> entries;
    bool realTime = false;

    void Start() override;

private:
    Routine Play();
    void Run(const TimelineEntry& entry);
};

}  // namespace engine
