#pragma once
#include "engine/core/Boxed.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// A bystander who drops her book when the player wins.
class NerdGirl : public ScriptBase {
public:
    engine::Ref<engine::Transform> book;

    void OnEnable() override;
    void DropBook(const engine::Boxed& payload = engine::Boxed());

private:
    engine::Routine FadeHoldLayer();
};

}  // namespace QZGameBase
