#pragma once
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/ProcessStatics.h"
#include "framework/ScriptBase.h"

enum class AdAction { Clicked, Show, FailedShow, Loaded };
enum class AnalyticsAdType { RewardedVideo, Interstitial, Banner };
enum class AdError { InternalError, NoFill, Offline, InvalidRequest, UnableToPrecache, Unknown };

// Turns the game's bus events into analytics: stage progression and named events per stage
// code, ad shows and results as named events, and ad reports from the advertising glue.
// On the service host.
class Analytics : public QZGameBase::ScriptBase {
public:
    // The ad information of an ad-mediation event: the network that served it.
    struct AdInfo {
        std::string adNetwork;
    };

    static inline engine::ProcessStatic<bool> isConstructed{false};
    int customStageBasedEventNumber = 0;  // the stage code of the stage in progress

    // Sent only when `adInfo` is given.
    static void LogAd(AdAction adAction, AnalyticsAdType adType, const AdInfo* adInfo, const std::string& placement_id);
    static void LogAd(AdAction adAction, AnalyticsAdType adType, const AdInfo* adInfo, const std::string& placement_id,
                      int adError);
    static AdError GetAdError(int errorCode);

    // "00012" for 12: at least five digits.
    static std::string LevelNumber(int code);
    static std::string LevelString(int code);

    void LogStageStart(const engine::Boxed& o);
    void LogStageSuccess(const engine::Boxed& o);
    void LogStageFail(const engine::Boxed& o);
    void LogInsterstitialShown(const engine::Boxed& o);
    void LogRewardedShown(const engine::Boxed& o);
    void LogRewardedComplete(const engine::Boxed& o);
    void LogRewardedFail(const engine::Boxed& o);

    // Logs level + "_" + eventName through the analytics service on the next frame.
    void FirebaseEventSend(const std::string& eventName, const std::string& level);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void LogProgression(const char* status, int code);
    void LogAdNamed(const char* what, const engine::Boxed& placement);
    engine::Routine SendNextFrame(std::string name);
    static inline engine::ProcessStatic<engine::Ref<Analytics>> instance{};
};
