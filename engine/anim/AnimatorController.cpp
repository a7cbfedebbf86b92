/*
 * Turns a JSON controller description into a read-only AnimatorController and answers lookups on
 * it by name or hash. Load and Parse both go through Build, which runs Reader over the document
 * and then derives the per-state transition lists and condition types that the animator's pass
 * uses. Reader walks the tree top down, parameters before layers and states before transitions,
 * because names are turned into indexes into the lists read so far. A JSON pointer such as
 * "/layers/0/states/2" travels with the value being read, so an error can tell where it is. The
 * code after a Fail call counts on that call not returning.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Reflection.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneManager.h"

namespace engine {

int AnimatorStringToHash(std::string_view name) {
    // FNV-1a: cheap, and the same value in every run and on every machine.
    uint32_t h = 2166136261u;
    // The bytes are taken as unsigned: with a signed char, a byte above 127 would be sign-extended
    // before the xor and a non-ASCII name would get another hash.
    for (unsigned char c : name) {
        h ^= c;
        // Unsigned arithmetic wraps at 32 bits, which the hash depends on; the same product in a
        // signed int could overflow, which is undefined.
        h *= 16777619u;
    }
    // The upper half of the unsigned range becomes negative, so a negative result is an ordinary
    // hash and must not be used to mean "no state".
    return static_cast<int>(h);
}

// Tries the plain name first, then strips the layer's own prefix and tries again. In layer "Base",
// "Base.Run" matches no plain name, is longer than "Base.", starts with "Base" and has a dot at
// index 4, so the search repeats with "Run". A state whose own name holds the dot wins over the
// qualified reading. The recursion ends because the name gets shorter with each step.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    // "Layer.State"
    if (stateName.size() > name.size() + 1 && stateName.substr(0, name.size()) == name && stateName[name.size()] == '.')
        return FindState(stateName.substr(name.size() + 1));
    return -1;
}

// Accepts the hash of "State" as well as that of "Layer.State". Where two names share a hash, the
// state earlier in the list is returned.
int AnimatorLayer::FindStateByHash(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// The index returned is what states and conditions store in place of the name, so the order of
// `parameters` must not change once a layer has been read. The -1 also serves the reader as its
// test that a new name is not taken.
int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// A name such as "guard" gives data/animators/guard.json under the content root, while
// "extra/guard.json" is taken relative to the content root itself. The extension must be exactly
// ".json": "guard.v2" has the extension ".v2" and becomes data/animators/guard.v2.json.
std::filesystem::path AnimatorController::PathOf(const std::string& controllerName) {
    std::filesystem::path p(controllerName);
    if (p.extension() == ".json") return p.is_absolute() ? p : SceneManager::ContentRoot() / p;
    return SceneManager::ContentRoot() / "data" / "animators" / (controllerName + ".json");
}

namespace {

using Json = nlohmann::ordered_json;

// Reads one controller file, failing at the first value that does not fit.
class Reader {
public:
    explicit Reader(const JsonDocument& doc) : doc_(doc) {}

    // Fills `c` in place. A failure part way leaves it half filled, so the caller must not hand it
    // out then.
    void Read(AnimatorController& c) {
        const Json& root = doc_.root();
        Object(root, "", {"parameters", "layers"});
        // Parameters come first because states and conditions in the layers refer to them by name,
        // and ParameterRef finds just those already in `c`. The list may be absent; a controller
        // without parameters is valid as long as nothing refers to one.
        if (root.contains("parameters")) {
            const Json& list = List(root["parameters"], "/parameters");
            for (size_t i = 0; i < list.size(); ++i) c.parameters.push_back(Parameter(list[i], JsonDocument::Child("/parameters", i), c));
        }
        if (!root.contains("layers")) doc_.Fail("", "expected \"layers\": a list with at least one layer");
        const Json& layers = List(root["layers"], "/layers");
        if (layers.empty()) doc_.Fail("/layers", "expected at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            std::string ptr = JsonDocument::Child("/layers", i);
            c.layers.push_back(Layer(layers[i], ptr, c, i));
            // Compares the new layer with those before it, so the error points at the later of two
            // equal names. Unique names keep FindLayer, and the "Layer.State" form, unambiguous.
            for (size_t j = 0; j < i; ++j)
                if (c.layers[j].name == c.layers[i].name) doc_.Fail(ptr + "/name", "a layer named \"" + c.layers[i].name + "\" comes earlier");
        }
    }

private:
    // Refuses keys outside `keys`, so a misspelt optional key such as "lop" for "loop" is an error
    // and does not silently leave the default in force. Callers run it before reading members,
    // since this is also the check that `j` is an object.
    const Json& Object(const Json& j, const std::string& ptr, std::initializer_list<std::string_view> keys) {
        if (!j.is_object()) doc_.Fail(ptr, "expected an object, found " + detail::JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
            std::string known;
            for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
            doc_.FailAtKey(JsonDocument::Child(ptr, it.key()), "unknown key \"" + it.key() + "\" (expected one of " + known + ")");
        }
        return j;
    }
    const Json& List(const Json& j, const std::string& ptr) {
        if (!j.is_array()) doc_.Fail(ptr, "expected a list, found " + detail::JsonTypeName(j));
        return j;
    }
    // The key is required and the text must not be empty. Names, references and method names all
    // come through here, so the lookups further on can count on a non-empty name.
    std::string String(const Json& obj, const std::string& ptr, const char* key) {
        std::string at = JsonDocument::Child(ptr, key);
        if (!obj.contains(key)) doc_.Fail(ptr, std::string("expected \"") + key + "\"");
        const Json& j = obj[key];
        if (!j.is_string() || j.get<std::string>().empty()) doc_.Fail(at, "expected a non-empty string, found " + detail::JsonTypeName(j));
        return j.get<std::string>();
    }
    // The fallback stands in for an absent key, not for a bad value: a string or a null under the
    // key fails. Range limits such as "0 to 1" are left to the caller.
    float Number(const Json& obj, const std::string& ptr, const char* key, float fallback) {
        if (!obj.contains(key)) return fallback;
        const Json& j = obj[key];
        if (!j.is_number()) doc_.Fail(JsonDocument::Child(ptr, key), "expected a number, found " + detail::JsonTypeName(j));
        // A valid JSON number can still be too large for a float, as 1e39 is, so the conversion
        // has a failure case of its own.
        auto v = detail::JsonFloat(j);
        if (!v) doc_.Fail(JsonDocument::Child(ptr, key), "expected a finite number within the float range");
        return *v;
    }
    bool Flag(const Json& obj, const std::string& ptr, const char* key, bool fallback) {
        if (!obj.contains(key)) return fallback;
        const Json& j = obj[key];
        if (!j.is_boolean()) doc_.Fail(JsonDocument::Child(ptr, key), "expected true or false, found " + detail::JsonTypeName(j));
        return j.get<bool>();
    }
    // A parameter named in `key`, which must have type `type`.
    int ParameterRef(const Json& obj, const std::string& ptr, const char* key, AnimatorParameterType type,
                     const AnimatorController& c) {
        std::string name = String(obj, ptr, key);
        int index = c.FindParameter(name);
        std::string at = JsonDocument::Child(ptr, key);
        if (index < 0) doc_.Fail(at, "no parameter named \"" + name + "\"");
        // This indexes with the value checked just above, so the two checks must stay in this
        // order.
        if (c.parameters[index].type != type) doc_.Fail(at, "parameter \"" + name + "\" is not a " + TypeName(type));
        return index;
    }
    static const char* TypeName(AnimatorParameterType t) {
        switch (t) {
            case AnimatorParameterType::Float: return "float";
            case AnimatorParameterType::Int: return "int";
            case AnimatorParameterType::Bool: return "bool";
            case AnimatorParameterType::Trigger: return "trigger";
        }
        // Reached just for a value outside the enum; the four cases cover the declared types.
        return "?";
    }

    AnimatorParameter Parameter(const Json& j, const std::string& ptr, const AnimatorController& c) {
        Object(j, ptr, {"name", "type", "default"});
        AnimatorParameter p;
        p.name = String(j, ptr, "name");
        // `c` holds the parameters read before this one, so a hit here is a duplicate and not the
        // parameter itself.
        if (c.FindParameter(p.name) >= 0) doc_.Fail(ptr + "/name", "a parameter named \"" + p.name + "\" comes earlier");
        std::string type = String(j, ptr, "type");
        std::string def = ptr + "/default";
        bool hasDefault = j.contains("default");
        if (type == "float") {
            p.type = AnimatorParameterType::Float;
            p.defaultFloat = Number(j, ptr, "default", 0);
        } else if (type == "int") {
            p.type = AnimatorParameterType::Int;
            // Two separate checks: 1.5, and also 1.0, is not stored as an integer and fails here,
            // while 3000000000 is an integer but does not fit an int and fails as out of range.
            if (hasDefault && !j["default"].is_number_integer()) doc_.Fail(def, "expected an integer, found " + detail::JsonTypeName(j["default"]));
            auto v = hasDefault ? detail::JsonInteger<int>(j["default"]) : std::optional<int>(0);
            if (!v) doc_.Fail(def, "integer out of range");
            p.defaultInt = *v;
        } else if (type == "bool") {
            p.type = AnimatorParameterType::Bool;
            p.defaultBool = Flag(j, ptr, "default", false);
        } else if (type == "trigger") {
            p.type = AnimatorParameterType::Trigger;
            // Fails on the mere presence of the key, so even "default": false is refused for a
            // trigger.
            if (hasDefault) doc_.FailAtKey(def, "a trigger has no default");
        } else {
            doc_.Fail(ptr + "/type", "expected \"float\", \"int\", \"bool\" or \"trigger\", found \"" + type + "\"");
        }
        return p;
    }

    AnimatorLayer Layer(const Json& j, const std::string& ptr, const AnimatorController& c, size_t index) {
        Object(j, ptr, {"name", "weight", "ikPass", "default", "states", "transitions"});
        AnimatorLayer layer;
        // The name has to be set before the states are read: it goes into their full-path hashes,
        // and FindState needs it to recognise "Layer.State".
        layer.name = String(j, ptr, "name");
        // The default depends on the position in the list: a layer without "weight" gets 1 if it
        // is the first and 0 otherwise.
        layer.weight = Number(j, ptr, "weight", index == 0 ? 1.0f : 0.0f);
        if (layer.weight < 0 || layer.weight > 1) doc_.Fail(ptr + "/weight", "expected a weight from 0 to 1");
        layer.ikPass = Flag(j, ptr, "ikPass", false);
        if (!j.contains("states")) doc_.Fail(ptr, "expected \"states\": a list with at least one state");
        const Json& states = List(j["states"], ptr + "/states");
        if (states.empty()) doc_.Fail(ptr + "/states", "expected at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            std::string sp = JsonDocument::Child(ptr + "/states", i);
            AnimatorState s = State(states[i], sp, c, layer.name);
            // The state is not in the layer yet, so a hit is an earlier one. FindState also
            // understands the qualified form, so in layer "Base" a state named "Base.Run" is
            // refused once "Run" exists.
            if (layer.FindState(s.name) >= 0) doc_.Fail(sp + "/name", "a state named \"" + s.name + "\" comes earlier in this layer");
            layer.states.push_back(std::move(s));
        }
        // Resolved after the whole list of states, so it may name a state at any position. Without
        // the key, defaultState keeps its initial value.
        if (j.contains("default")) {
            std::string name = String(j, ptr, "default");
            layer.defaultState = layer.FindState(name);
            if (layer.defaultState < 0) doc_.Fail(ptr + "/default", "no state named \"" + name + "\" in this layer");
        }
        if (j.contains("transitions")) {
            const Json& list = List(j["transitions"], ptr + "/transitions");
            // Transitions from any state are moved ahead of those from a named state, with file
            // order kept inside both groups. Idle→Run, *→Die, Run→Idle, *→Hit becomes *→Die,
            // *→Hit, Idle→Run, Run→Idle. Build numbers the transitions in this final order, and
            // each one's `where` still tells its place in the file.
            std::vector<AnimatorTransition> fromAny, fromState;
            for (size_t i = 0; i < list.size(); ++i) {
                AnimatorTransition t = Transition(list[i], JsonDocument::Child(ptr + "/transitions", i), c, layer);
                (t.from < 0 ? fromAny : fromState).push_back(std::move(t));
            }
            layer.transitions = std::move(fromAny);
            for (auto& t : fromState) layer.transitions.push_back(std::move(t));
        }
        return layer;
    }

    AnimatorState State(const Json& j, const std::string& ptr, const AnimatorController& c, const std::string& layerName) {
        Object(j, ptr, {"name", "length", "loop", "speed", "speedParameter", "rootMotionSpeed", "rootMotionParameter", "events"});
        AnimatorState s;
        s.name = String(j, ptr, "name");
        s.nameHash = AnimatorStringToHash(s.name);
        // Must be built the same way as the text callers hash, the layer name, a dot and the state
        // name, or FindStateByHash will miss it.
        s.fullPathHash = AnimatorStringToHash(layerName + "." + s.name);
        // The length is mandatory, so the fallback of 1 in the next call is not used. It must also
        // be above 0, because normalized times are fractions of it.
        if (!j.contains("length")) doc_.Fail(ptr, "expected \"length\": the state's length in seconds");
        s.length = Number(j, ptr, "length", 1);
        if (s.length <= 0) doc_.Fail(ptr + "/length", "expected a length above 0 seconds");
        s.loop = Flag(j, ptr, "loop", false);
        // No range check here: a speed of 0 or below loads as written.
        s.speed = Number(j, ptr, "speed", 1);
        if (j.contains("speedParameter")) s.speedParameter = ParameterRef(j, ptr, "speedParameter", AnimatorParameterType::Float, c);
        s.rootMotionSpeed = Number(j, ptr, "rootMotionSpeed", 0);
        if (j.contains("rootMotionParameter"))
            s.rootMotionParameter = ParameterRef(j, ptr, "rootMotionParameter", AnimatorParameterType::Float, c);
        if (j.contains("events")) {
            const Json& list = List(j["events"], ptr + "/events");
            for (size_t i = 0; i < list.size(); ++i) s.events.push_back(Event(list[i], JsonDocument::Child(ptr + "/events", i)));
            // Puts the events in time order, and the stable sort keeps file order for equal times.
            // Times 0.8 (A), 0.2 (B), 0.8 (C) end up as B, A, C.
            std::stable_sort(s.events.begin(), s.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        return s;
    }

    AnimationEvent Event(const Json& j, const std::string& ptr) {
        Object(j, ptr, {"time", "component", "method", "arg", "object"});
        AnimationEvent e;
        e.where = doc_.Where(ptr);
        if (!j.contains("time")) doc_.Fail(ptr, "expected \"time\": a normalized time from 0 to 1");
        e.time = Number(j, ptr, "time", 0);
        if (e.time < 0 || e.time > 1) doc_.Fail(ptr + "/time", "expected a normalized time from 0 to 1");
        e.method = String(j, ptr, "method");
        // Both keys would set the one argument the method takes, so having the two together is
        // refused before either is read.
        if (j.contains("arg") && j.contains("object")) doc_.FailAtKey(ptr + "/object", "an event takes either \"arg\" or \"object\"");
        if (j.contains("arg")) {
            const Json& a = j["arg"];
            e.hasArg = true;
            if (a.is_number()) {
                // An integer literal becomes an int argument and other numbers a float: 2 is boxed
                // as int 2, 2.0 as float 2. The range check follows the same split, so 3000000000
                // fails because it does not fit an int, even though the float conversion would
                // succeed.
                auto i = a.is_number_integer() ? detail::JsonInteger<int>(a) : std::nullopt;
                auto f = detail::JsonFloat(a);
                if (a.is_number_integer() ? !i : !f) doc_.Fail(ptr + "/arg", "number out of range");
                e.constant = a.is_number_integer() ? Boxed(*i) : Boxed(*f);
            }
            else if (a.is_string()) e.constant = Boxed(a.get<std::string>());
            else doc_.Fail(ptr + "/arg", "expected a number or a string, found " + detail::JsonTypeName(a));
        }
        if (j.contains("object")) {
            e.hasArg = e.objectArg = true;
            e.objectPath = String(j, ptr, "object");
        }
        // With a component named, the type and a method matching the argument are looked up now,
        // so a wrong name shows at load. Without one, the method name is stored unchecked. The
        // block has to follow "arg" and "object", since the argument's kind takes part in the
        // lookup.
        if (j.contains("component")) {
            e.component = String(j, ptr, "component");
            const TypeInfo* type = reflect::Find(e.component);
            if (!type || !type->isComponent) doc_.Fail(ptr + "/component", "no component type named \"" + e.component + "\"");
            Boxed::Kind kind = e.objectArg ? Boxed::Kind::Entity : e.constant.kind();
            if (!type->ResolveMethod(e.method, kind, e.hasArg))
                doc_.Fail(ptr + "/method", e.component + " has no method \"" + e.method + "\" taking " +
                                               (e.hasArg ? (e.objectArg ? "an object" : e.constant.ToJson()) : std::string("no argument")));
        }
        return e;
    }

    AnimatorTransition Transition(const Json& j, const std::string& ptr, const AnimatorController& c, const AnimatorLayer& layer) {
        Object(j, ptr, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "toSelf"});
        AnimatorTransition t;
        t.where = doc_.Where(ptr);
        std::string from = String(j, ptr, "from");
        // For "*", `from` keeps its initial value; a negative one is what the code below, Layer
        // and Build read as "any state".
        if (from != "*") {
            t.from = layer.FindState(from);
            if (t.from < 0) doc_.Fail(ptr + "/from", "no state named \"" + from + "\" in this layer (\"*\" is any state)");
        }
        std::string to = String(j, ptr, "to");
        t.to = layer.FindState(to);
        if (t.to < 0) doc_.Fail(ptr + "/to", "no state named \"" + to + "\" in this layer");
        t.hasExitTime = Flag(j, ptr, "hasExitTime", false);
        // Counted in normalized time, where the whole part is completed loops: the default 1 is
        // the end of the first run through, and 2.5 is halfway through the third. Hence there is
        // no upper limit, unlike `offset`, which is a start point within the state.
        t.exitTime = Number(j, ptr, "exitTime", 1);
        if (t.exitTime < 0) doc_.Fail(ptr + "/exitTime", "expected an exit time of 0 or more");
        t.duration = Number(j, ptr, "duration", 0);
        if (t.duration < 0) doc_.Fail(ptr + "/duration", "expected a duration of 0 or more");
        t.offset = Number(j, ptr, "offset", 0);
        if (t.offset < 0 || t.offset > 1) doc_.Fail(ptr + "/offset", "expected a normalized offset from 0 to 1");
        t.canTransitionToSelf = Flag(j, ptr, "toSelf", false);
        // A transition from a named state to itself is written with equal "from" and "to" and
        // needs no permission. "toSelf" just lets a "*" transition restart the state it leads to.
        if (j.contains("toSelf") && t.from >= 0) doc_.FailAtKey(ptr + "/toSelf", "only a transition from any state (\"*\") takes \"toSelf\"");
        if (j.contains("conditions")) {
            const Json& list = List(j["conditions"], ptr + "/conditions");
            for (size_t i = 0; i < list.size(); ++i) t.conditions.push_back(Condition(list[i], JsonDocument::Child(ptr + "/conditions", i), c));
        }
        // Without either it would fire every frame.
        if (t.conditions.empty() && !t.hasExitTime) doc_.Fail(ptr, "a transition needs conditions or \"hasExitTime\": true");
        return t;
    }

    AnimatorCondition Condition(const Json& j, const std::string& ptr, const AnimatorController& c) {
        AnimatorCondition cond;
        using Mode = AnimatorCondition::Mode;
        // The key that names the parameter picks the form. Object then admits just that form's
        // keys, so {"trigger": A, "bool": B} is taken as a trigger condition and fails on "bool".
        if (j.is_object() && j.contains("trigger")) {
            Object(j, ptr, {"trigger"});
            cond.parameter = ParameterRef(j, ptr, "trigger", AnimatorParameterType::Trigger, c);
            cond.mode = Mode::If;
        } else if (j.is_object() && j.contains("bool")) {
            Object(j, ptr, {"bool", "equals"});
            cond.parameter = ParameterRef(j, ptr, "bool", AnimatorParameterType::Bool, c);
            if (!j.contains("equals")) doc_.Fail(ptr, "expected \"equals\": true or false");
            // The wanted value is folded into the mode, so no threshold is needed: "equals": false
            // becomes IfNot.
            cond.mode = Flag(j, ptr, "equals", true) ? Mode::If : Mode::IfNot;
        } else if (j.is_object() && j.contains("float")) {
            Object(j, ptr, {"float", "greater", "less"});
            cond.parameter = ParameterRef(j, ptr, "float", AnimatorParameterType::Float, c);
            Compare(j, ptr, cond, {{"greater", Mode::Greater}, {"less", Mode::Less}}, false);
        } else if (j.is_object() && j.contains("int")) {
            Object(j, ptr, {"int", "equals", "notEqual", "greater", "less"});
            cond.parameter = ParameterRef(j, ptr, "int", AnimatorParameterType::Int, c);
            Compare(j, ptr, cond,
                    {{"equals", Mode::Equals}, {"notEqual", Mode::NotEqual}, {"greater", Mode::Greater}, {"less", Mode::Less}}, true);
        } else {
            doc_.Fail(ptr, "expected a condition: {\"trigger\": P}, {\"bool\": P, \"equals\": b}, {\"float\": P, \"greater\"|\"less\": x} "
                           "or {\"int\": P, \"equals\"|\"notEqual\"|\"greater\"|\"less\": n}");
        }
        return cond;
    }

    // Exactly one comparison key of `modes`.
    void Compare(const Json& j, const std::string& ptr, AnimatorCondition& cond,
                 std::initializer_list<std::pair<const char*, AnimatorCondition::Mode>> modes, bool integer) {
        int found = 0;
        for (auto& [key, mode] : modes) {
            if (!j.contains(key)) continue;
            // One condition holds one mode and one threshold, so a second comparison is an error.
            // A float between 1 and 3 therefore can't be given as "greater" and "less" in the same
            // condition.
            if (++found > 1) doc_.FailAtKey(JsonDocument::Child(ptr, key), "a condition makes one comparison");
            if (integer && !j[key].is_number_integer())
                doc_.Fail(JsonDocument::Child(ptr, key), "expected an integer, found " + detail::JsonTypeName(j[key]));
            cond.mode = mode;
            cond.threshold = Number(j, ptr, key, 0);
        }
        if (found == 0) {
            std::string keys;
            for (auto& m : modes) keys += (keys.empty() ? "\"" : ", \"") + std::string(m.first) + "\"";
            doc_.Fail(ptr, "expected a comparison: one of " + keys);
        }
    }

    // Held by reference, so the document must outlive the reader; Build uses a temporary Reader
    // that is gone after one statement.
    const JsonDocument& doc_;
};

// The controller is writable just inside this function and leaves it as a pointer to const, so
// what is derived here stays in step with the lists it was derived from.
std::shared_ptr<const AnimatorController> Build(const JsonDocument& doc, std::string name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    c->file = doc.file();
    Reader(doc).Read(*c);
    // What the pass looks up every frame, worked out once.
    for (size_t l = 0; l < c->layers.size(); ++l) {
        AnimatorLayer& layer = c->layers[l];
        if (layer.ikPass) c->ikLayers.push_back(static_cast<int>(l));
        // Copies the parameter's type into the condition, so that testing it does not need the
        // parameter list. The index is valid because ParameterRef refused unknown names.
        for (AnimatorTransition& t : layer.transitions)
            for (AnimatorCondition& cond : t.conditions) cond.type = c->parameters[cond.parameter].type;
        // Gives each state its own empty list, so that `leaving[s]` exists for a state that no
        // transition leaves.
        layer.leaving.assign(layer.states.size(), {});
        layer.leavingOnExitTime.assign(layer.states.size(), {});
        for (size_t s = 0; s < layer.states.size(); ++s)
            for (size_t i = 0; i < layer.transitions.size(); ++i) {
                const AnimatorTransition& t = layer.transitions[i];
                const int state = static_cast<int>(s);
                // Example: states Idle 0, Run 1, Die 2 and transitions 0: *→Die, 1: Idle→Run, 2:
                // Run→Idle on exit time. Then leaving is {0, 1} for Idle, {0, 2} for Run and empty
                // for Die, and leavingOnExitTime is {2} for Run alone.
                if (t.from >= 0 && t.from != state) continue;
                // Without this, a "*" transition whose conditions stay true could be taken again
                // from the very state it leads to.
                if (t.from < 0 && t.to == state && !t.canTransitionToSelf) continue;
                layer.leaving[s].push_back(static_cast<int>(i));
                // A subset of `leaving` in the same order. Both hold indexes into `transitions`,
                // so that list must not be reordered afterwards.
                if (t.hasExitTime) layer.leavingOnExitTime[s].push_back(static_cast<int>(i));
            }
    }
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    return Build(JsonDocument::Load(file), file.stem().string());
}

// `fileName` supplies the controller's name by the same rule as in Load, so text parsed as
// "guard.json" is also called "guard".
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& fileName) {
    return Build(JsonDocument::Parse(text, fileName), std::filesystem::path(fileName).stem().string());
}

}  // namespace engine
