#pragma once
#include <string>
#include <vector>

namespace engine {

class Object;

// A loaded scene: its objects are the trees under its roots, in file order.
class Scene {
public:
    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool isLoaded = true;
    std::vector<Object*> roots;

    bool IsValid() const { return handle != 0; }
    const std::vector<Object*>& GetRootGameObjects() const { return roots; }
    int rootCount() const { return static_cast<int>(roots.size()); }
};

}  // namespace engine
