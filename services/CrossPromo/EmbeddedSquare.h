#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/device/PlatformTask.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/CrossPromotion.h"
#include "services/Core/CoreEvent.h"

namespace engine {
class Object;
}

namespace Palvane {

// A required argument that was not given; `parameter` names it.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& parameterName)
        : std::invalid_argument("Value cannot be null. Parameter name: " + parameterName), parameter(parameterName) {}
    std::string parameter;
};

// A cross-promotion creative shown square in a render texture; a tap opens the promoted game.
class EmbeddedSquare : public std::enable_shared_from_this<EmbeddedSquare> {
public:
    // Owned by the element showing the square, so a gone element is never called.
    using HideHandler = engine::ActionT<EmbeddedSquare&>;

    EmbeddedSquare(engine::PromoCreative creative, std::string placement);

    // Throw std::logic_error once the square is disposed; Show throws ArgumentError for a
    // missing argument.
    void Show(engine::Ref<engine::RenderTexture> targetTexture, engine::Object* host, HideHandler hideElementDisplayingAdHandler);
    void Click();
    void Hide();
    // The square is done with; every later call fails.
    void Dispose();

    bool IsShown() const { return static_cast<bool>(renderTexture); }
    engine::VideoPlayer* VideoPlayer() const { return videoPlayer.Get(); }
    bool IsClickInProgress() const { return currentClickTask && !currentClickTask->IsCompleted(); }
    const std::string& placement() const { return placement_; }

    std::string assetUrl;
    bool isVideo = false;
    std::optional<engine::PromoCreative> currentlyDisplayedAdInfo;
    bool isDestroyed = false;
    bool AutoExecuteImpression = true;
    bool AutoDisplayNextCreation = true;
    bool LoopCreationInManualMode = false;

    CoreEvent Shown, Hidden, ShowFailed, Clicked;

private:
    void CheckDisposed() const;
    void Display();
    void StopVideo();
    void AfterClick();
    void ShowNextCreative();
    void SetCreative(const engine::PromoCreative& creative);

    std::string placement_;
    engine::Ref<engine::VideoPlayer> videoPlayer;  // on the host while a video plays
    engine::Ref<engine::Object> host;
    engine::Ref<engine::RenderTexture> renderTexture;
    HideHandler hideElementDisplayingAd;
    std::optional<engine::PlatformTask<bool>> currentClickTask;
};

}  // namespace Palvane
