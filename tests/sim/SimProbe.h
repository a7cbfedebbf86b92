#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

// A component the runner's fixture scenes call into: it records each call with its frame.
class SimProbe : public engine::Component {
public:
    std::string label;
    int count = 0;

    static inline std::vector<std::string> calls;  // "Mark one @61"

    void Mark(const std::string& what);
    void Ping();
    void Take(int value);
    void Take(float value);
    void Flag(bool value);
    void Point(engine::Object* object);
    // Raises LevelEnd on the bus with the count as payload.
    void Finish();
    void Save();
    void Freeze();
    static void Global();
};
