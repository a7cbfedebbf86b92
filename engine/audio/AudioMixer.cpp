/*
 * Looks up the current World's mixer groups by name, creating each on its first request, and
 * stores the float parameters set on it.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

bool AudioMixerGroup::SetFloat(const std::string& parameter, float value) {
    if (parameter.empty()) return false;
    parameters_[parameter] = value;
    return true;
}

bool AudioMixerGroup::GetFloat(const std::string& parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
}

AudioMixerGroup& AudioMixer::Group(const std::string& name) {
    auto& groups = World::Current().Module<AudioMixer>().groups_;
    auto& slot = groups[name];
    // A null slot means `groups[name]` has just inserted this name, so the group is made now.
    if (!slot) slot = std::make_unique<AudioMixerGroup>(name);
    return *slot;
}

AudioMixerGroup* MixerGroupRef::Get() const {
    if (name.empty() || !World::CurrentOrNull()) return nullptr;
    return &AudioMixer::Group(name);
}

}  // namespace engine
