#pragma once
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

// A bus payload or a binding argument: null, int (enums box as their int), float, bool,
// string or a handle to an object or component.
class Boxed {
public:
    enum class Kind { Null, Int, Float, Bool, String, Entity };

    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(int v) : value_(v) {}
    Boxed(float v) : value_(v) {}
    Boxed(double v) : value_(static_cast<float>(v)) {}
    Boxed(bool v) : value_(v) {}
    Boxed(std::string v) : value_(std::move(v)) {}
    Boxed(const char* v) : value_(std::string(v)) {}
    Boxed(Entity* e) : value_(Ref<Entity>(e)) {}
    template <class T>
    Boxed(const Ref<T>& r) : value_(Ref<Entity>(r.Get())) {}
    template <class E>
        requires std::is_enum_v<E>
    Boxed(E e) : value_(static_cast<int>(e)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsFloat() const { return kind() == Kind::Float; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsEntity() const { return kind() == Kind::Entity; }

    // Unboxing a different kind gives the fallback; an int reads as a float, not the reverse.
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    bool AsBool(bool fallback = false) const;
    std::string AsString() const;  // empty unless a string
    Entity* AsEntity() const;
    template <class E>
        requires std::is_enum_v<E>
    E AsEnum(E fallback = E{}) const {
        return IsInt() ? static_cast<E>(std::get<int>(value_)) : fallback;
    }
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(AsEntity());
    }

    // JSON text of the value, for traces ("null", "3", "0.5", "true", "\"text\"", "\"obj/path\"").
    std::string ToJson() const;
    bool operator==(const Boxed& o) const;

private:
    std::variant<std::monostate, int, float, bool, std::string, Ref<Entity>> value_;
};

}  // namespace engine
