#pragma once
#include "engine/core/Component.h"

// What a game scene needs only when it is opened on its own (its camera, event system, input):
// loaded on top of the arcade room, which brings its own, the object switches off at wake, so
// no touch or frame is taken twice.
class OwnSceneOnly : public engine::Component {
public:
    void Awake() override;
};
