#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// The rewind offer inside the fail panel: a 3 s countdown during which the player may watch an
// ad to replay the level from its checkpoint; then (or at once, when there is nothing to
// rewind to) the restart button takes its place.
class RewindUI : public engine::Component {
public:
    engine::Ref<engine::Object> restartButton;
    engine::Ref<engine::Image> fillCircle;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Object> noThanks;

    // Set by a scene to take the offer away for the stage being played; a stage success clears it.
    static inline engine::ProcessStatic<bool> _SkipRewind{false};
    static constexpr float kCountdownSeconds = 3.0f;

    static void SkipRewind(bool skip) { _SkipRewind = skip; }
    void ShowNoThanks();

    void Start() override;

private:
    engine::Routine Countdown();
    void EndOffer();
};
