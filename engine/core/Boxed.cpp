/*
 * Reads boxed values back by kind, compares them and prints them as JSON. Kind is cast from the
 * variant's index, so the enumerators and the variant's types must stay in the same order.
 */
#include "engine/core/Boxed.h"

#include <nlohmann/json.hpp>

namespace engine {

int Boxed::AsInt(int fallback) const { return IsInt() ? std::get<int>(value_) : fallback; }

float Boxed::AsFloat(float fallback) const {
    if (IsFloat()) return std::get<float>(value_);
    if (IsInt()) return static_cast<float>(std::get<int>(value_));
    return fallback;
}

bool Boxed::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(value_) : fallback; }

std::string Boxed::AsString() const { return IsString() ? std::get<std::string>(value_) : std::string(); }

Entity* Boxed::AsEntity() const { return IsEntity() ? std::get<Ref<Entity>>(value_).Get() : nullptr; }

std::string Boxed::ToJson() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Int: return std::to_string(std::get<int>(value_));
        // The library stores the float as a double, so 0.1f prints with the extra digits of its
        // double value; NaN and infinity print as null.
        case Kind::Float: return nlohmann::json(std::get<float>(value_)).dump();
        case Kind::Bool: return std::get<bool>(value_) ? "true" : "false";
        case Kind::String: return nlohmann::json(std::get<std::string>(value_)).dump();
        case Kind::Entity: {
            Entity* e = AsEntity();
            return e ? nlohmann::json(e->DebugPath()).dump() : "null";
        }
    }
    return "null";
}

// There is no conversion between kinds: int 1 and float 1.0 differ. Two handles whose targets are
// both gone compare equal, since both read as null.
bool Boxed::operator==(const Boxed& o) const {
    if (kind() != o.kind()) return false;
    if (IsEntity()) return AsEntity() == o.AsEntity();
    return value_ == o.value_;
}

}  // namespace engine
