/*
 * Plays the store's part in the review flow, using counters kept per World. Each call settles its
 * outcome at once and gives PlatformQueue a copy of the task to complete later; the caller's copy
 * shares its state and so sees the answer.
 */
#include "engine/device/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/PlatformQueue.h"

namespace engine {

namespace {
struct ReviewState : WorldModule {
    bool requestFails = false;
    int requests = 0;
    int launches = 0;
    // The next id to grant; it starts at 1 because 0 means none.
    int nextInfo = 1;
};
ReviewState& State() { return World::Current().Module<ReviewState>(); }
}  // namespace

PlatformTask<ReviewRequestResult> StoreReview::RequestReviewFlow() {
    ReviewState& s = State();
    ++s.requests;
    ReviewRequestResult result;
    result.isError = s.requestFails;
    if (!result.isError) result.info.id = s.nextInfo++;
    Log::Info(std::string("store review: request flow") + (result.isError ? " (error)" : ""));
    PlatformTask<ReviewRequestResult> task;
    PlatformQueue::Later([task, result]() mutable { task.Complete(result); });
    return task;
}

PlatformTask<bool> StoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    ReviewState& s = State();
    ++s.launches;
    // After two grants `nextInfo` is 3, so ids 1 and 2 pass while 0 and 3 fail. A launch does not
    // use the id up.
    const bool ok = info.id > 0 && info.id < s.nextInfo;
    Log::Info(std::string("store review: launch flow") + (ok ? "" : " without a granted request"));
    PlatformTask<bool> task;
    PlatformQueue::Later([task, ok]() mutable { task.Complete(ok); });
    return task;
}

void StoreReview::SetRequestFails(bool fails) { State().requestFails = fails; }
int StoreReview::RequestCount() { return State().requests; }
int StoreReview::LaunchCount() { return State().launches; }

}  // namespace engine
