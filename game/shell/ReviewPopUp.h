#pragma once
#include <optional>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/device/StoreReview.h"
#include "framework/ScriptBase.h"

// Asks the store for an in-app review once per install, from a remotely set level on.
// On the service host.
class ReviewPopUp : public QZGameBase::ScriptBase {
public:
    static constexpr const char* kShownKey = "IsReviewPopUpShown";

    static inline engine::ProcessStatic<engine::Ref<ReviewPopUp>> _Instance{};
    std::optional<engine::ReviewInfo> playReviewInfo;  // the granted request, while the flow runs

    static bool IsReviewPopUpShown();
    static void SetIsReviewPopUpShown(bool value);
    // Called by the success screen with the level just completed.
    static void AskReview(int currentLevel);

    void Awake() override;

private:
    engine::Routine RequestReview();
};
