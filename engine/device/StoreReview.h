#pragma once
#include "engine/device/PlatformTask.h"

namespace engine {

// What a granted review request hands to the launch.
struct ReviewInfo {
    int id = 0;  // 0: none
};

struct ReviewRequestResult {
    bool isError = false;
    ReviewInfo info;
};

// The store's in-app review: a request flow, then a launch flow with what the request gave.
// Each answers a frame later; headless the store shows nothing and both are recorded.
class StoreReview {
public:
    static PlatformTask<ReviewRequestResult> RequestReviewFlow();
    // Completes with true, or false (an error) when `info` came from no granted request.
    static PlatformTask<bool> LaunchReviewFlow(const ReviewInfo& info);

    static void SetRequestFails(bool fails);  // tests: the next requests report an error
    static int RequestCount();
    static int LaunchCount();
};

}  // namespace engine
