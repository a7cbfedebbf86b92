#pragma once
#include "engine/core/Color.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ScriptBase.h"

namespace engine {
class Image;
class Transform;
class CanvasGroup;
}  // namespace engine

// The dress-code score: a fill bar that rises with good decisions and quick right picks, drains
// while nothing happens, wears a wobbling crown while full and fails the run when empty.
class PopularityBar : public QZGameBase::ScriptBase {
public:
    // 0 to 1.5; the bar shows it clamped to 1, so a surplus drains before the bar drops.
    static inline engine::ProcessStatic<float> Popularity{0.35f};

    engine::Ref<engine::Image> fillImg;
    engine::Ref<engine::Transform> crown;  // its first child is the crown picture

    bool crownActive = false;
    bool wrongSelection = false;
    bool isFilling = true;  // until the first touch ends
    bool isFailed = false;
    bool isCompleted = false;
    bool skipFirst = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void AddPopularity(const engine::Boxed& value);
    void AddPopularityValue(float v);
    void RemovePopularity(const engine::Boxed& o);
    void AddCustomPopularity(const engine::Boxed& o);
    void Resurrect();
    void StartFill(const engine::Boxed& o);
    void StopFill(const engine::Boxed& o);
    static engine::Color GetTargetColor(float time);

    void CrownRotateLeft();
    void CrownRotateRight();
    void CrownRotateNotr();

private:
    engine::Routine ClearWrongSelection();
    engine::Routine CustomPopularityAfterPick();
    void ApplyFill(float shown);
    engine::CanvasGroup* Group() const;

    engine::Tween fillTween_, colorTween_;
};

// Pops up the multiplier label of the reward floor the character stops on.
class PopularityMultipliers : public QZGameBase::ScriptBase {
public:
    std::vector<engine::Ref<engine::Transform>> multipliers;

    void OnEnable() override;
    void OnMultiplierSet(const engine::Boxed& index);
    void Show(int index);
};
