#include "services/CrossPromo/EmbeddedSquare.h"

#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/CrossPromoConfigNode.h"
#include "services/CrossPromo/CrossPromoService.h"

namespace Palvane {

EmbeddedSquare::EmbeddedSquare(engine::PromoCreative creative, std::string placement) : placement_(std::move(placement)) {
    SetCreative(creative);
}

void EmbeddedSquare::SetCreative(const engine::PromoCreative& creative) {
    currentlyDisplayedAdInfo = creative;
    assetUrl = creative.assetUrl;
    isVideo = creative.isVideo;
}

void EmbeddedSquare::CheckDisposed() const {
    if (isDestroyed) throw std::logic_error("This ad is disposed and should no longer be used. Request new ad through the service.");
}

void EmbeddedSquare::Show(engine::Ref<engine::RenderTexture> targetTexture, engine::Object* hostObject,
                          HideHandler hideElementDisplayingAdHandler) {
    CheckDisposed();
    if (!hostObject) throw ArgumentError("host");
    if (!hideElementDisplayingAdHandler) throw ArgumentError("hideElementDisplayingAdHandler");
    if (!targetTexture) throw ArgumentError("targetTexture");
    host = engine::Ref<engine::Object>(hostObject);
    renderTexture = std::move(targetTexture);
    hideElementDisplayingAd = std::move(hideElementDisplayingAdHandler);
    std::weak_ptr<EmbeddedSquare> self = weak_from_this();
    CrossPromoService::RunOnMainThread([self] {
        if (auto square = self.lock()) square->Display();
    });
}

void EmbeddedSquare::Display() {
    if (isDestroyed || !renderTexture || !host) return;
    auto* image = host->GetComponent<engine::RawImage>();
    if (isVideo) {
        if (!videoPlayer) videoPlayer = engine::Ref<engine::VideoPlayer>(host->AddComponent<engine::VideoPlayer>());
        videoPlayer->url = assetUrl;
        videoPlayer->targetTexture = renderTexture;
        videoPlayer->Stop();
        videoPlayer->Play();
        if (image) image->texture = renderTexture->name();
    } else {
        // A still creative needs no player: the host shows the picture itself.
        if (videoPlayer) StopVideo();
        if (image) image->texture = assetUrl;
    }
    Shown.Raise("Shown");
}

void EmbeddedSquare::StopVideo() {
    if (!videoPlayer) return;
    videoPlayer->Stop();
    engine::Object::Destroy(videoPlayer.Get());
    videoPlayer = {};
}

void EmbeddedSquare::Click() {
    CheckDisposed();
    if (IsClickInProgress() || !currentlyDisplayedAdInfo) return;
    Clicked.Raise("Clicked");
    currentClickTask = CrossPromoService::HandleClick(*currentlyDisplayedAdInfo);
    std::weak_ptr<EmbeddedSquare> self = weak_from_this();
    CrossPromoService::WhenDone(*currentClickTask, [self] {
        if (auto square = self.lock()) square->AfterClick();
    });
}

void EmbeddedSquare::AfterClick() {
    if (isDestroyed) return;
    const auto node = Core::Config().GetDeserializedPropertyTree<CrossPromoConfigNode>();
    const AfterClickAction action = node.hasAfterClickAction ? node.afterClickAction : AfterClickAction::ShowNext;
    switch (action) {
        case AfterClickAction::Stay:
            break;
        case AfterClickAction::ShowNext:
            ShowNextCreative();
            break;
        case AfterClickAction::Hide: {
            // The element showing the square hides too; it forgets the square through the handler.
            HideHandler handler = hideElementDisplayingAd;
            Hide();
            if (handler) handler(*this);
            break;
        }
    }
}

// The source's current square; with none, the one on show stays.
void EmbeddedSquare::ShowNextCreative() {
    std::optional<engine::PromoCreative> next = engine::CrossPromotion::GetSquare();
    if (!next) return;
    SetCreative(*next);
    if (IsShown()) Display();
}

void EmbeddedSquare::Hide() {
    CheckDisposed();
    const bool wasShown = IsShown();
    StopVideo();
    host = {};
    renderTexture = {};
    hideElementDisplayingAd = nullptr;
    if (wasShown) Hidden.Raise("Hidden");
}

void EmbeddedSquare::Dispose() {
    if (isDestroyed) return;
    if (IsShown()) Hide();
    isDestroyed = true;
}

}  // namespace Palvane
