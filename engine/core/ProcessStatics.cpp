/*
 * Collects reset callbacks and runs them in registration order; nothing removes one, so whatever a
 * callback captures must outlive every later reset.
 */
#include "engine/core/ProcessStatics.h"

#include <vector>

namespace engine::ProcessStatics {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace engine::ProcessStatics
