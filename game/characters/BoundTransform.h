#pragma once
#include "engine/core/Boxed.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The transform a scene binding means: bindings and bus payloads pass an object, or a
// component on it, where the characters' operations take a transform. Null for anything else.
inline engine::Transform* BoundTransform(const engine::Boxed& arg) {
    engine::Entity* e = arg.AsEntity();
    if (auto* o = dynamic_cast<engine::Object*>(e)) return &o->transform();
    if (auto* c = dynamic_cast<engine::Component*>(e)) return &c->transform();
    return nullptr;
}
