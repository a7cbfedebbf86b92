#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/Touch.h"

namespace engine {

// Input state of one World, brought up to date in the input pass of every frame. The headless
// runner, the tests and the window backend all feed it through the same calls: each call
// queues one change for a finger, and a finger takes at most one change per frame, so a begin
// and an end queued together still read Began in one frame and Ended in the next. A finger
// with nothing queued reads Stationary.
class InputModule : public WorldModule {
public:
    InputModule();
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    static InputModule& Get();  // the current World's

    // Each returns false (with a log line) when it makes no sense for that finger: a begin for a
    // finger already down, or a move, hold, end or cancel for a finger that is not.
    bool BeginTouch(int fingerId, glm::vec2 position);
    bool MoveTouch(int fingerId, glm::vec2 position);
    bool HoldTouch(int fingerId);  // one more frame where it is
    bool EndTouch(int fingerId);
    bool CancelTouch(int fingerId);
    void TypeText(const std::string& text);
    bool IsDown(int fingerId) const;  // down once everything queued has run

    // --- read through Input ---
    const std::vector<Touch>& touches() const { return touches_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    const std::string& frameText() const { return frameText_; }

private:
    struct Change {
        enum class Kind { Begin, Move, Hold, End, Cancel };
        Kind kind;
        glm::vec2 position{0.0f};
    };
    bool Queue(int fingerId, Change change, const char* what);
    void Advance();

    std::map<int, std::deque<Change>> pending_;
    std::map<int, bool> downAfterQueue_;
    std::vector<Touch> touches_;
    std::string typed_;
    std::string frameText_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace engine
