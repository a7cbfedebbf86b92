/*
 * Reports through two outlets. SdkEvent sends structured "ad" and "progression" events to the
 * Firebase client at once, while FirebaseEventSend builds one flat name per event and hands it to
 * the IFirebaseService a frame later. Stage handlers use both; the bus handlers for ads use only
 * the flat names, and the advertising glue calls the static LogAd directly, which needs no live
 * instance. The handlers share the stage code stored when a stage begins, so that event has to
 * come before the others. Awake lets one instance register, and a duplicate destroys itself before
 * subscribing.
 */
#include "game/shell/Analytics.h"

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/FirebaseWrapper.h"
#include "services/CrossPromo/IFirebaseService.h"

REFLECT(Analytics, BASE(QZGameBase::ScriptBase),
        METHODS(LogStageStart, LogStageSuccess, LogStageFail, LogInsterstitialShown, LogRewardedShown,
                LogRewardedComplete, LogRewardedFail))

using QZGameBase::EventName;

namespace {

const char* ActionName(AdAction a) {
    switch (a) {
        case AdAction::Clicked: return "clicked";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
        case AdAction::Loaded: return "loaded";
    }
    // Reached only by a value outside the enumerators, so the caller still gets a valid string to
    // send.
    return "unknown";
}

const char* TypeName(AnalyticsAdType t) {
    switch (t) {
        case AnalyticsAdType::RewardedVideo: return "rewarded_video";
        case AnalyticsAdType::Interstitial: return "interstitial";
        case AnalyticsAdType::Banner: return "banner";
    }
    return "unknown";
}

const char* ErrorName(AdError e) {
    switch (e) {
        case AdError::InternalError: return "internal_error";
        case AdError::NoFill: return "no_fill";
        case AdError::Offline: return "offline";
        case AdError::InvalidRequest: return "invalid_request";
        case AdError::UnableToPrecache: return "unable_to_precache";
        case AdError::Unknown: return "unknown";
    }
    return "unknown";
}

// The analytics SDK's own events; a missing client is logged, never fatal.
void SdkEvent(const std::string& name, const Palvane::AnalyticsParameters& params) {
    try {
        Palvane::FirebaseWrapper::Firebase()->LogEvent(name, params);
    } catch (const std::exception& e) {
        engine::Log::Once(engine::LogLevel::Warning, "Analytics.sdk", std::string("Analytics: ") + e.what());
    }
}

}  // namespace

// The width of five counts a minus sign and never cuts digits: 123456 stays "123456" and -12 gives
// "-0012". The longest 32-bit int needs 12 bytes with its terminator, so the buffer has room to
// spare.
std::string Analytics::LevelNumber(int code) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%05d", code);
    return buffer;
}

std::string Analytics::LevelString(int code) { return "level_" + LevelNumber(code); }

// Several mediation codes fold into one category, which ErrorName turns into the text sent: 509,
// 524 and 526 all end up as "no_fill". A code not listed becomes Unknown.
AdError Analytics::GetAdError(int errorCode) {
    switch (errorCode) {
        case 508: case 510: return AdError::InternalError;
        case 509: case 524: case 526: return AdError::NoFill;
        case 520: return AdError::Offline;
        case 1022: case 1036: case 1037: return AdError::InvalidRequest;
        case 1023: return AdError::UnableToPrecache;
        default: return AdError::Unknown;
    }
}

void Analytics::LogAd(AdAction adAction, AnalyticsAdType adType, const AdInfo* adInfo, const std::string& placement_id) {
    // The advertising glue passes null when its event names no network, so such an event is
    // dropped here.
    if (!adInfo) return;
    SdkEvent("ad", {{"action", ActionName(adAction)}, {"ad_type", TypeName(adType)}, {"network", adInfo->adNetwork},
                    {"placement", placement_id}});
}

void Analytics::LogAd(AdAction adAction, AnalyticsAdType adType, const AdInfo* adInfo, const std::string& placement_id,
                      int adError) {
    if (!adInfo) return;
    SdkEvent("ad", {{"action", ActionName(adAction)}, {"ad_type", TypeName(adType)}, {"network", adInfo->adNetwork},
                    {"placement", placement_id}, {"error", ErrorName(GetAdError(adError))}});
}

void Analytics::LogProgression(const char* status, int code) {
    SdkEvent("progression", {{"status", status}, {"level", LevelNumber(code)}});
}

void Analytics::Awake() {
    Analytics* existing = instance->Get();
    // The first live instance keeps the slot. Registering a second one would have both answer the
    // same bus events and double the counts.
    if (*isConstructed && existing && existing != this) {
        engine::Object::Destroy(this);
        return;
    }
    isConstructed = true;
    instance = engine::Ref<Analytics>(this);
}

void Analytics::Start() {
    // A duplicate that Awake has marked for destruction must not touch the client. A failure below
    // is only logged, so the game goes on without analytics.
    if (instance->Get() != this) return;
    try {
        auto client = Palvane::FirebaseWrapper::Firebase();
        if (!client->IsInitialized()) client->Initialize();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics: ") + e.what());
    }
}

void Analytics::OnEnable() {
    ScriptBase::OnEnable();
    // Awake may already have destroyed this object as a duplicate; subscribing it would log each
    // bus event twice.
    if (isDestroying()) return;
    AddEvent(EventName::StageBegin, BUS_LISTENER(LogStageStart));
    AddEvent(EventName::StageSuccess, BUS_LISTENER(LogStageSuccess));
    AddEvent(EventName::StageFail, BUS_LISTENER(LogStageFail));
    AddEvent(EventName::AdShown_INTERSTITIAL, BUS_LISTENER(LogInsterstitialShown));
    AddEvent(EventName::AdShown_REWARDED, BUS_LISTENER(LogRewardedShown));
    AddEvent(EventName::AdSuccess_REWARDED, BUS_LISTENER(LogRewardedComplete));
    AddEvent(EventName::AdFail_REWARDED, BUS_LISTENER(LogRewardedFail));
}

void Analytics::OnDestroy() {
    // Only the registered instance clears the slot; a dying duplicate leaves the live one in
    // place.
    if (instance->Get() == this) {
        instance = nullptr;
        isConstructed = false;
    }
    ScriptBase::OnDestroy();
}

void Analytics::LogStageStart(const engine::Boxed& o) {
    // The begin event alone carries the code that is used. Success, failure and ad events ignore
    // or lack one and read this field, so before any stage begins they report "level_00000".
    customStageBasedEventNumber = o.AsInt();
    LogProgression("start", customStageBasedEventNumber);
    FirebaseEventSend("start", LevelString(customStageBasedEventNumber));
}

void Analytics::LogStageSuccess(const engine::Boxed&) {
    LogProgression("complete", customStageBasedEventNumber);
    FirebaseEventSend("completed", LevelString(customStageBasedEventNumber));
}

void Analytics::LogStageFail(const engine::Boxed&) {
    LogProgression("fail", customStageBasedEventNumber);
    FirebaseEventSend("failed", LevelString(customStageBasedEventNumber));
}

void Analytics::LogAdNamed(const char* what, const engine::Boxed& placement) {
    // A payload that is no string still yields an event, with "undefined" in the place of the
    // placement.
    const std::string id = placement.IsString() ? placement.AsString() : "undefined";
    FirebaseEventSend(what + id, LevelString(customStageBasedEventNumber));
}

void Analytics::LogInsterstitialShown(const engine::Boxed& o) { LogAdNamed("interstitial_show_", o); }
void Analytics::LogRewardedShown(const engine::Boxed& o) { LogAdNamed("rewarded_show_", o); }
void Analytics::LogRewardedComplete(const engine::Boxed& o) { LogAdNamed("rewarded_completed_", o); }
void Analytics::LogRewardedFail(const engine::Boxed& o) { LogAdNamed("rewarded_failed_", o); }

void Analytics::FirebaseEventSend(const std::string& eventName, const std::string& level) {
    // For stage 12, "start" becomes "level_00012_start", and a rewarded show at placement "shop"
    // becomes "level_00012_rewarded_show_shop".
    StartRoutine(SendNextFrame(level + "_" + eventName));
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// temporary would dangle after the first suspension. Without a registered service the event is
// dropped.
engine::Routine Analytics::SendNextFrame(std::string name) {
    co_await engine::NextFrame();
    if (auto service = Core::GetService<Palvane::IFirebaseService>()) service->LogEvent(name);
}
