/*
 * Turns queued finger changes into one frame's touches, pointer state and text. Queue checks each
 * call against `downAfterQueue_`, the state the finger will have once its backlog has run, and
 * stores the change in `pending_`. Advance, run by the input hook, takes at most one change per
 * finger and then works out the pointer from the finished list, so a queued change is not visible
 * before the next pass.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

InputModule::InputModule() {
    // The hook lives as long as the World, and so does this module.
    World::Current().AddHook(Phase::Input, [this] { Advance(); });
}

InputModule& InputModule::Get() { return World::Current().Module<InputModule>(); }

// Looks ahead of `touches_`: right after BeginTouch this is true although the finger is not listed
// yet. A finger never seen is not down.
bool InputModule::IsDown(int fingerId) const {
    auto it = downAfterQueue_.find(fingerId);
    return it != downAfterQueue_.end() && it->second;
}

bool InputModule::Queue(int fingerId, Change change, const char* what) {
    const bool begins = change.kind == Change::Kind::Begin;
    // A begin needs a finger that is up and every other change one that is down, so equality is
    // the wrong case for both.
    if (begins == IsDown(fingerId)) {
        Log::Error(std::string("input: cannot ") + what + " finger " + std::to_string(fingerId) + ": it is " +
                   (begins ? "already down" : "not down"));
        return false;
    }
    // Updated at once, so begin, end, begin for one finger can be queued within a single frame.
    if (begins) downAfterQueue_[fingerId] = true;
    if (change.kind == Change::Kind::End || change.kind == Change::Kind::Cancel) downAfterQueue_[fingerId] = false;
    pending_[fingerId].push_back(change);
    return true;
}

bool InputModule::BeginTouch(int fingerId, glm::vec2 position) { return Queue(fingerId, {Change::Kind::Begin, position}, "begin"); }
bool InputModule::MoveTouch(int fingerId, glm::vec2 position) { return Queue(fingerId, {Change::Kind::Move, position}, "move"); }
bool InputModule::HoldTouch(int fingerId) { return Queue(fingerId, {Change::Kind::Hold, {}}, "hold"); }
bool InputModule::EndTouch(int fingerId) { return Queue(fingerId, {Change::Kind::End, {}}, "end"); }
bool InputModule::CancelTouch(int fingerId) { return Queue(fingerId, {Change::Kind::Cancel, {}}, "cancel"); }
void InputModule::TypeText(const std::string& text) { typed_ += text; }

void InputModule::Advance() {
    // A finger reported as ended or cancelled last frame is gone now.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });

    // Takes a finger's oldest change. Emptied queues are erased, so `pending_` lists only fingers
    // with work left.
    auto next = [this](int finger, Change& out) {
        auto it = pending_.find(finger);
        if (it == pending_.end() || it->second.empty()) return false;
        out = it->second.front();
        it->second.pop_front();
        if (it->second.empty()) pending_.erase(it);
        return true;
    };

    for (Touch& t : touches_) {
        t.deltaPosition = glm::vec2(0.0f);
        Change c{Change::Kind::Hold, {}};
        if (!next(t.fingerId, c)) {
            t.phase = TouchPhase::Stationary;
            continue;
        }
        switch (c.kind) {
            case Change::Kind::Move:
                // The delta has to be taken before the position is overwritten: from (100, 200) to
                // (110, 195) it is (10, -5).
                t.deltaPosition = c.position - t.position;
                t.position = c.position;
                t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
                break;
            case Change::Kind::End: t.phase = TouchPhase::Ended; break;
            case Change::Kind::Cancel: t.phase = TouchPhase::Canceled; break;
            default: t.phase = TouchPhase::Stationary; break;  // Hold; a begin never queues for a finger down
        }
    }

    // Fingers coming down join the end of the list.
    std::vector<int> waiting;
    // The ids are copied first because `next` erases entries from `pending_`. The map is sorted,
    // so fingers that begin in the same frame join by rising id.
    for (auto& [finger, queue] : pending_) waiting.push_back(finger);
    for (int finger : waiting) {
        const bool listed = std::any_of(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.fingerId == finger; });
        // A listed finger has had its turn above. One that ended in this pass stays listed, so a
        // begin queued behind the end waits for the next frame.
        if (listed) continue;
        Change c{Change::Kind::Hold, {}};
        if (!next(finger, c)) continue;
        Touch t;
        t.fingerId = finger;
        // The first change of an unlisted finger is a begin, because Queue refuses the other kinds
        // while a finger is up.
        t.position = c.position;
        t.phase = TouchPhase::Began;
        touches_.push_back(t);
    }

    frameText_ = std::move(typed_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    typed_.clear();

    const bool wasHeld = pointerHeld_;
    const Touch* primary = nullptr;
    const Touch* lifted = nullptr;
    for (const Touch& t : touches_) {
        const bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // The list is in order of arrival, so this is the earliest finger still down. When it
        // lifts while another stays, the pointer moves to the other one with neither a release nor
        // a press.
        if (!up && !primary) primary = &t;
        if (up && !lifted) lifted = &t;
    }
    pointerHeld_ = primary != nullptr;
    pointerPressed_ = pointerHeld_ && !wasHeld;
    pointerReleased_ = wasHeld && !pointerHeld_;
    if (primary) pointerPosition_ = primary->position;
    else if (lifted) pointerPosition_ = lifted->position;
}

}  // namespace engine
