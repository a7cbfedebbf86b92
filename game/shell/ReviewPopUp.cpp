/*
 * Tests the level and the stored mark statically, then runs the store's two review steps as a
 * routine. A routine needs a live component, so Awake publishes one through _Instance and
 * AskReview starts RequestReview on it.
 */
#include "game/shell/ReviewPopUp.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "game/shell/RemoteConfig.h"

REFLECT(ReviewPopUp, BASE(QZGameBase::ScriptBase), METHODS(AskReview))

void ReviewPopUp::Awake() { _Instance = engine::Ref<ReviewPopUp>(this); }

bool ReviewPopUp::IsReviewPopUpShown() { return engine::Prefs::GetInt(kShownKey, 0) == 1; }
void ReviewPopUp::SetIsReviewPopUpShown(bool value) { engine::Prefs::SetInt(kShownKey, value ? 1 : 0); }

void ReviewPopUp::AskReview(int currentLevel) {
    // With the compiled default of 2147483647 no ordinary level gets past this test until a table
    // lowers it. A setting of 10 stops level 9 and lets level 10 through.
    if (currentLevel < *RemoteConfig::RequestReviewLevel || IsReviewPopUpShown() || *RemoteConfig::ReviewMode) return;
    ReviewPopUp* host = _Instance->Get();
    if (!host || !host->isActiveAndEnabled()) {
        // Kept for a later chance rather than spent on a request nobody makes.
        engine::Log::Warning("ReviewPopUp: no review host alive; review not asked");
        return;
    }
    // Written first: asked at most once per install, whatever the store does.
    SetIsReviewPopUpShown(true);
    host->StartRoutine(host->RequestReview());
}

engine::Routine ReviewPopUp::RequestReview() {
    engine::ReviewRequestResult request = co_await engine::StoreReview::RequestReviewFlow();
    // A refused request ends here with the shown mark already set, so later levels do not ask
    // again.
    if (request.isError) co_return;
    playReviewInfo = request.info;
    co_await engine::StoreReview::LaunchReviewFlow(*playReviewInfo);
    playReviewInfo.reset();
}
