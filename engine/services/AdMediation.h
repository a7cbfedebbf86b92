#pragma once
#include <functional>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {

enum class AdType { Interstitial, Rewarded, Banner };
const char* AdTypeName(AdType type);  // "interstitial", "rewarded", "banner"

// How shows end: played to the end, failed to show, or no ad to show at all.
enum class AdOutcome { Complete, Fail, NoneReady };
// "complete", "fail", "none"; false for other text.
bool ParseAdOutcome(const std::string& text, AdOutcome& outcome);

// What the mediation reports, on the main thread, always on a frame after the show call.
struct AdEvent {
    enum class Kind { Opened, Rewarded, Closed, ShowFailed, Clicked, Loaded, LoadFailed };
    Kind kind = Kind::Opened;
    AdType type = AdType::Interstitial;
    std::string placement;
    std::string network;  // the ad information: the network that served it
    int errorCode = 0;    // ShowFailed only
};

// The ad-mediation SDK behind the game's advertising. Headless (and in the window, behind a
// full-screen placeholder) a show runs its configured outcome: complete opens the ad, keeps it
// up for a short stretch of unscaled time (the game is frozen meanwhile), then rewards (rewarded
// ads) and closes; fail and none-ready report a failed show. Needs a running World.
class AdMediation {
public:
    static constexpr double kDefaultShowSeconds = 1.0;
    static constexpr const char* kNetwork = "placeholder";
    static constexpr int kNoFillError = 509;     // nothing ready for the placement
    static constexpr int kInternalError = 508;   // the show failed, or another ad is up

    // Starts from the launch setting (mia-sim --ads); the `ad` step changes it, and an ad that is
    // up when it changes ends with the new outcome.
    static void SetOutcome(AdOutcome outcome);
    static AdOutcome Outcome();

    // Ready unless the outcome is none-ready or the placement was marked not ready.
    static bool IsReady(AdType type, const std::string& placement);
    static void SetPlacementReady(const std::string& placement, bool ready);

    static void ShowInterstitial(const std::string& placement);
    static void ShowRewarded(const std::string& placement);
    static bool IsShowing();
    // The player clicks the ad that is up, or else the banner once one has loaded; false when
    // there is neither.
    static bool Click();
    // Loads the banner: it reports loaded on a later frame.
    static void LoadBanner();
    static bool IsBannerLoaded();
    static void SetShowSeconds(double seconds);

    static int AddListener(ActionT<const AdEvent&> listener);
    static void RemoveListener(int id);

    // One observer for the whole process (the sim's trace) of the full-screen ads: op is
    // request, shown, completed, failed, closed or clicked.
    using Observer = std::function<void(const std::string& op, AdType type, const std::string& placement)>;
    static void SetObserver(Observer observer);
};

}  // namespace engine
