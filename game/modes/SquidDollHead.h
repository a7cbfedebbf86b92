#pragma once
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Transform;
}

// The doll's head: faces the field in red, turns away in green, and faces the field for good
// when time is up.
class SquidDollHead : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Transform> self;  // empty in the scene: its own transform
    static constexpr float kTurnSeconds = 1;

    void OnEnable() override;
    void Start() override;
    void LookAtField(const engine::Boxed&);
    void LookAway(const engine::Boxed&);
    void TimeEnd(const engine::Boxed&);

private:
    void Turn(float yaw);
    bool ended = false;
};
