/*
 * Remembers which fingers are down and where the input module last saw each; moves wait for Flush,
 * while presses and releases go through at once.
 */
#include "engine/backend/PointerFeed.h"

#include "engine/input/InputModule.h"

namespace engine {

void PointerFeed::Down(int fingerId, glm::vec2 position) {
    // A press the window reports twice (a lost release) starts over rather than being refused.
    if (last_.count(fingerId)) Up(fingerId, position);
    // Only an accepted press enters `last_`, so later events of a refused finger are ignored.
    if (InputModule::Get().BeginTouch(fingerId, position)) last_[fingerId] = position;
}

void PointerFeed::Move(int fingerId, glm::vec2 position) {
    if (last_.count(fingerId)) pending_[fingerId] = position;
}

void PointerFeed::Up(int fingerId, glm::vec2 position) {
    auto it = last_.find(fingerId);
    if (it == last_.end()) return;
    // A move left pending would make Flush move a finger that has already ended and put it back
    // into `last_`.
    pending_.erase(fingerId);
    if (position != it->second) InputModule::Get().MoveTouch(fingerId, position);
    InputModule::Get().EndTouch(fingerId);
    last_.erase(it);
}

void PointerFeed::Cancel(int fingerId) {
    if (!last_.erase(fingerId)) return;
    pending_.erase(fingerId);
    InputModule::Get().CancelTouch(fingerId);
}

void PointerFeed::Flush() {
    for (auto& [finger, position] : pending_) {
        if (position == last_[finger]) continue;
        InputModule::Get().MoveTouch(finger, position);
        last_[finger] = position;
    }
    pending_.clear();
}

}  // namespace engine
