#pragma once
#include <map>

#include <glm/glm.hpp>

namespace engine {

// Turns a window's pointer events (the mouse as one finger, touches as more) into the input
// module's per-frame changes. A window reports many moves a frame and the module takes one
// change per finger per frame, so moves are gathered and only the latest is passed on, once
// a frame (Flush), and a release first brings the finger to where it was let go. Positions
// are screen pixels with the origin bottom left.
class PointerFeed {
public:
    void Down(int fingerId, glm::vec2 position);
    void Move(int fingerId, glm::vec2 position);
    void Up(int fingerId, glm::vec2 position);
    void Cancel(int fingerId);
    // Once a frame, before the World steps.
    void Flush();

private:
    std::map<int, glm::vec2> last_;     // where each down finger was last passed on
    std::map<int, glm::vec2> pending_;  // a move not yet passed on
};

}  // namespace engine
