#pragma once
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The energy counter "E/C" with its icon; a spent or earned energy flies off or in as a copy
// of the icon.
class EnergyUI : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> energyText;  // its own, taken at start

    static constexpr float kFlySeconds = 0.7f;
    static constexpr float kFlyDistance = 100.0f;

    void Start() override;
    void OnEnable() override;
    void SetText(const engine::Boxed& = {});
    void Decrease(const engine::Boxed&);
    void Increase(const engine::Boxed&);

private:
    engine::Image* CloneIcon();
};
