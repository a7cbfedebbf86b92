#pragma once
#include "engine/core/Boxed.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Two beating hearts over a head while the popularity meter is full.
class HeadHeart : public ScriptBase {
public:
    engine::Ref<engine::Transform> heart1;
    engine::Ref<engine::Transform> heart2;
    bool isPlaying = false;

    void OnEnable() override;
    void ShowAndPlay(const engine::Boxed& payload = engine::Boxed());
    void Hide(const engine::Boxed& payload = engine::Boxed());

private:
    void Beat(engine::Transform& heart);
};

}  // namespace QZGameBase
