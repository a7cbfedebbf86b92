#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// A mixer group and the float parameters its mixer exposes ("Pitch", "Volume", ...). A parameter
// exists once something has set it: the scene's mixer settings or code.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // False for an unnamed parameter; the value is then left alone.
    bool SetFloat(const std::string& parameter, float value);
    // False, and `value` untouched, when the parameter has never been set.
    bool GetFloat(const std::string& parameter, float& value) const;

private:
    std::string name_;
    std::map<std::string, float> parameters_;
};

// The mixer groups of one World, by name. Everything that names a group shares one object.
class AudioMixer : public WorldModule {
public:
    // Created on first use; needs a running World.
    static AudioMixerGroup& Group(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<AudioMixerGroup>> groups_;
};

// A scene field naming a mixer group; empty when the scene leaves it unset.
struct MixerGroupRef {
    std::string name;
    bool empty() const { return name.empty(); }
    // Null when unset or when no World runs.
    AudioMixerGroup* Get() const;
};

template <>
struct FieldCodec<MixerGroupRef> {
    static void Read(MixerGroupRef& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        if (j.is_null()) {
            f.name.clear();
            return;
        }
        if (!j.is_string()) ctx.Fail(ptr, "expected the name of a mixer group, found " + detail::JsonTypeName(j));
        f.name = j.get<std::string>();
    }
    static bool Set(MixerGroupRef& f, const Boxed& b) {
        if (b.IsNull()) {
            f.name.clear();
            return true;
        }
        if (!b.IsString()) return false;
        f.name = b.AsString();
        return true;
    }
};

}  // namespace engine
