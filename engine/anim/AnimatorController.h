#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Boxed.h"

namespace engine {

// A stable 32-bit hash of a state or layer name, the same in every run.
int AnimatorStringToHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;  // the parameter's, kept at hand for the pass
};

// A call made when a state's normalized time passes `time`: a method of a component on the
// animator's own object. Without a component type, every component of the object that has the
// method gets the call.
struct AnimationEvent {
    float time = 0;
    std::string component;
    std::string method;
    bool hasArg = false;
    Boxed constant;          // int, float or string argument
    std::string objectPath;  // object argument: a path below the animator's object, else a name
    bool objectArg = false;
    std::string where;  // file:line:column
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // of "Layer.State"
    float length = 1;      // seconds at speed 1
    bool loop = false;
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying the speed, or -1
    float rootMotionSpeed = 0;  // units per second along the body's forward at speed 1
    int rootMotionParameter = -1;  // float parameter scaling the root motion, or -1
    std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 is any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // a fraction of the target state's length
    float offset = 0;    // the target's normalized start time
    bool canTransitionToSelf = false;  // any-state transitions only
    std::string where;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
    // Per state, the transitions that can leave it (indices into `transitions`, in their order),
    // so a pass looks only at those.
    std::vector<std::vector<int>> leaving;
    std::vector<std::vector<int>> leavingOnExitTime;  // those of them with an exit time

    int FindState(std::string_view name) const;  // by name, "Layer.State" or -1
    int FindStateByHash(int hash) const;         // name or full-path hash, or -1
};

// A state machine read from data/animators/NAME.json. A file that does not follow the format
// is refused with a JsonError naming file, line and column.
//
// {
//   "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Move", "type": "trigger"}],
//   "layers": [{
//     "name": "Base", "weight": 1, "ikPass": false, "default": "Idle",
//     "states": [{"name": "Walk", "length": 1.2, "loop": true, "speed": 1, "speedParameter": "AnimSpeed",
//                 "rootMotionSpeed": 1.5, "rootMotionParameter": "Speed",
//                 "events": [{"time": 0.5, "component": "Human", "method": "FootStep", "arg": 1}]}],
//     "transitions": [{"from": "Idle" or "*", "to": "Walk", "conditions": [{"trigger": "Move"}],
//                      "hasExitTime": false, "exitTime": 1, "duration": 0.25, "offset": 0, "toSelf": false}]
//   }]
// }
// Conditions: {"trigger": P}, {"bool": P, "equals": b}, {"float": P, "greater"|"less": x},
// {"int": P, "equals"|"notEqual"|"greater"|"less": n}. An event argument is "arg" (number or
// string) or "object" (a path below the animator's object). Layers after the first default to
// weight 0.
class AnimatorController {
public:
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& file);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& fileName);
    // NAME.json in ContentRoot()/data/animators, or the path itself when `name` is a path to a .json file.
    static std::filesystem::path PathOf(const std::string& name);

    std::string name;
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<int> ikLayers;  // the layers with an IK pass

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
};

}  // namespace engine
