#include "services/Core/ReflectionUtility.h"

#include "engine/core/Log.h"

namespace Palvane {

namespace {
// Filled while the libraries load; code metadata, so it outlives every process reset.
std::vector<ReflectedType>& Registry() {
    static std::vector<ReflectedType> types;
    return types;
}
}  // namespace

bool ReflectionUtility::Add(ReflectedType type) {
    for (const auto& t : Registry())
        if (t.name == type.name) {
            engine::Log::Error("ReflectionUtility: the type name '" + type.name + "' is registered twice; keeping the first.");
            return false;
        }
    Registry().push_back(std::move(type));
    return true;
}

const ReflectedType* ReflectionUtility::FindType(std::string_view name) {
    for (const auto& t : Registry())
        if (t.name == name) return &t;
    return nullptr;
}

std::vector<const ReflectedType*> ReflectionUtility::TypesImplementing(std::type_index base) {
    std::vector<const ReflectedType*> out;
    for (const auto& t : Registry())
        if (t.type != base && t.Implements(base)) out.push_back(&t);
    return out;
}

}  // namespace Palvane
