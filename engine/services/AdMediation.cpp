/*
 * Simulates full-screen ads and a banner by queueing their events on the platform queue instead of
 * contacting a network. A show request is checked at once, then either its failure is queued, or
 * its opening, which in turn queues its end. The state belongs to the current World, and a
 * generation number ties each queued step to the show that created it. Full-screen steps go first
 * to the observer and then to the listeners, while banner events reach listeners only.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/LaunchSettings.h"
#include "engine/device/PlatformQueue.h"
#include "engine/services/ServiceEvent.h"

namespace engine {

namespace {
// Held outside AdState, so the observer does not depend on which World is current.
AdMediation::Observer& TheObserver() {
    static AdMediation::Observer observer;
    return observer;
}

void Observe(const char* op, AdType type, const std::string& placement) {
    if (const auto& observer = TheObserver()) observer(op, type, placement);
}

struct AdState : WorldModule {
    AdOutcome outcome = AdOutcome::Complete;
    std::map<std::string, bool> placementReady;
    double showSeconds = AdMediation::kDefaultShowSeconds;
    ServiceEvent<const AdEvent&> events;

    // The ad that is up, if any; `generation` tells its scheduled end from a later show's.
    bool showing = false;
    AdType showingType = AdType::Interstitial;
    std::string showingPlacement;
    int generation = 0;
    bool bannerLoaded = false;

    AdState() {
        const std::string text = LaunchSettings::Current().ads;
        // The parser leaves `outcome` alone on unknown text; the assignment below makes the
        // fallback explicit.
        if (!ParseAdOutcome(text, outcome)) {
            Log::Error("ads: expected complete, fail or none, found \"" + text + "\"; using complete");
            outcome = AdOutcome::Complete;
        }
    }
};
AdState& State() { return World::Current().Module<AdState>(); }

void Raise(AdEvent::Kind kind, AdType type, const std::string& placement, int errorCode = 0) {
    AdEvent e;
    e.kind = kind;
    e.type = type;
    e.placement = placement;
    e.network = AdMediation::kNetwork;
    e.errorCode = errorCode;
    State().events.Raise(e);
}

// Reports a failure at once, so callers must already be in a queued step for the event to come
// after the show call.
void Fail(AdType type, const std::string& placement, int errorCode) {
    Observe("failed", type, placement);
    Raise(AdEvent::Kind::ShowFailed, type, placement, errorCode);
}

// The end of the ad that is up, with the outcome that holds now.
void Finish(int generation) {
    AdState& s = State();
    // A show can have two ends queued: the timed one and one from SetOutcome. The first to run
    // clears `showing` and the other returns here. If show 4 has started by then, a late Finish(3)
    // fails the generation test and leaves it running.
    if (!s.showing || s.generation != generation) return;
    // Type and placement are copied and `showing` is cleared before anything is reported, so a
    // listener that starts another show is not refused as busy and cannot change what is reported
    // here.
    const AdType type = s.showingType;
    const std::string placement = s.showingPlacement;
    s.showing = false;
    // The outcome is read at the end, not at the request. A show that opened under Complete and
    // ends under Fail or NoneReady reports kInternalError and gives no reward.
    if (s.outcome != AdOutcome::Complete) {
        Fail(type, placement, AdMediation::kInternalError);
        return;
    }
    Observe("completed", type, placement);
    if (type == AdType::Rewarded) Raise(AdEvent::Kind::Rewarded, type, placement);
    // Closing comes a frame after the reward, as the mediation reports them separately.
    PlatformQueue::Later([type, placement] {
        Observe("closed", type, placement);
        Raise(AdEvent::Kind::Closed, type, placement);
    });
}
}  // namespace

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Rewarded: return "rewarded";
        case AdType::Banner: return "banner";
        case AdType::Interstitial: break;
    }
    return "interstitial";
}

bool ParseAdOutcome(const std::string& text, AdOutcome& outcome) {
    if (text == "complete") outcome = AdOutcome::Complete;
    else if (text == "fail") outcome = AdOutcome::Fail;
    else if (text == "none") outcome = AdOutcome::NoneReady;
    else return false;
    return true;
}

namespace {
void Show(AdType type, const std::string& placement) {
    Observe("request", type, placement);
    AdState& s = State();
    int error = 0;
    // The order of the checks picks the error: a request during another ad gets kInternalError
    // even if its placement has nothing ready, and kNoFillError comes before the configured
    // failure.
    if (s.showing) {
        Log::Warning(std::string("ads: ") + AdTypeName(type) + " \"" + placement + "\" asked for while another ad is up");
        error = AdMediation::kInternalError;
    } else if (!AdMediation::IsReady(type, placement)) {
        error = AdMediation::kNoFillError;
    } else if (s.outcome == AdOutcome::Fail) {
        error = AdMediation::kInternalError;
    }
    if (error != 0) {
        // The lambda copies the placement, since the caller's string may be gone when it runs.
        PlatformQueue::Later([type, placement, error] { Fail(type, placement, error); });
        return;
    }
    // Set at the request rather than at the opening, so a second request in the same frame already
    // finds an ad up. IsShowing is therefore true slightly before Opened is raised.
    s.showing = true;
    s.showingType = type;
    s.showingPlacement = placement;
    const int generation = ++s.generation;
    PlatformQueue::Later([type, placement, generation] {
        AdState& st = State();
        if (!st.showing || st.generation != generation) return;  // ended before it opened
        Observe("shown", type, placement);
        Raise(AdEvent::Kind::Opened, type, placement);
        // The duration is taken when the ad opens; a later SetShowSeconds affects only shows that
        // open after it.
        PlatformQueue::Later([generation] { Finish(generation); }, st.showSeconds);
    });
}
}  // namespace

void AdMediation::SetOutcome(AdOutcome outcome) {
    AdState& s = State();
    s.outcome = outcome;
    // Setting an outcome ends the ad that is up early, even when the value is unchanged. The timed
    // end stays queued and does nothing once this one has run.
    if (s.showing) {
        const int generation = s.generation;
        PlatformQueue::Later([generation] { Finish(generation); });
    }
}

AdOutcome AdMediation::Outcome() { return State().outcome; }

bool AdMediation::IsReady(AdType, const std::string& placement) {
    AdState& s = State();
    if (s.outcome == AdOutcome::NoneReady) return false;
    // Placements that were never marked count as ready. The ad type plays no part, so one mark
    // covers interstitial and rewarded shows alike.
    auto it = s.placementReady.find(placement);
    return it == s.placementReady.end() || it->second;
}

void AdMediation::SetPlacementReady(const std::string& placement, bool ready) { State().placementReady[placement] = ready; }

void AdMediation::ShowInterstitial(const std::string& placement) { Show(AdType::Interstitial, placement); }
void AdMediation::ShowRewarded(const std::string& placement) { Show(AdType::Rewarded, placement); }
bool AdMediation::IsShowing() { return State().showing; }
bool AdMediation::Click() {
    AdState& s = State();
    // A full-screen ad takes the click ahead of the banner, and the click does not end it.
    if (s.showing) {
        Observe("clicked", s.showingType, s.showingPlacement);
        Raise(AdEvent::Kind::Clicked, s.showingType, s.showingPlacement);
        return true;
    }
    if (!s.bannerLoaded) return false;
    // Banners stay out of the observer's record of full-screen ads; their events still go out.
    Raise(AdEvent::Kind::Clicked, AdType::Banner, "");
    return true;
}

void AdMediation::LoadBanner() {
    PlatformQueue::Later([] {
        AdState& s = State();
        // Tested when the step runs, so two loads asked for in one frame still raise Loaded once.
        if (s.bannerLoaded) return;
        s.bannerLoaded = true;
        Raise(AdEvent::Kind::Loaded, AdType::Banner, "");
    });
}

bool AdMediation::IsBannerLoaded() { return State().bannerLoaded; }

void AdMediation::SetShowSeconds(double seconds) { State().showSeconds = std::max(0.0, seconds); }

int AdMediation::AddListener(ActionT<const AdEvent&> listener) { return State().events.Add(std::move(listener)); }
void AdMediation::RemoveListener(int id) { State().events.Remove(id); }

void AdMediation::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

}  // namespace engine
