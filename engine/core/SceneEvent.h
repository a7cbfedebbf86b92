#pragma once
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"

namespace engine {

class Object;

// One persistent call read from scene data: a method (instance or static) or a settable field
// of a component on the target object, with no argument, a constant or the event's own argument.
struct Binding {
    enum class Arg { None, Constant, Dynamic };
    Ref<Object> target;
    std::string component;   // type name; the component is the componentIndex-th of that type
    int componentIndex = 1;  // "Type#2" names the second
    std::string method;
    Arg arg = Arg::None;
    Boxed constant;
    std::string where;  // file:line:column, for messages
};

// Calls a binding now; a missing target or member is logged and skipped.
// How deep scene-event calls may nest through bindings before the chain is cut.
inline constexpr int kMaxBindingDepth = 64;
void InvokeBinding(const Binding& binding, const Boxed* dynamicArg);
// The component a binding addresses on its target, or null.
Component* BindingComponent(const Binding& binding);

// An event wired in scene data plus listeners added at run time.
template <class... Args>
class SceneEvent {
    static_assert(sizeof...(Args) <= 1, "scene events carry at most one argument");

public:
    std::vector<Binding> bindings;

    void AddListener(Delegate<Args...> d) { listeners_.push_back(std::move(d)); }
    // A run-time listener owned by `owner` (skipped once the owner is gone).
    void AddListener(Entity* owner, std::function<void(Args...)> fn, std::string name = "lambda") {
        listeners_.push_back(Delegate<Args...>::FromFunction(
            [o = Ref<Entity>(owner), hasOwner = owner != nullptr, fn = std::move(fn)](Args... a) {
                if (hasOwner && !o) return;
                fn(a...);
            },
            std::move(name)));
    }
    void RemoveListener(const Delegate<Args...>& d) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (*it == d) {
                listeners_.erase(it);
                return;
            }
    }
    // Drops the run-time listeners only; the scene's bindings stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(bindings.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        auto snapshot = bindings;
        for (const Binding& b : snapshot) {
            if constexpr (sizeof...(Args) == 1) {
                Boxed dyn(args...);
                InvokeBinding(b, &dyn);
            } else {
                InvokeBinding(b, nullptr);
            }
        }
        auto calls = listeners_;
        for (auto& l : calls) l(args...);
    }

    static constexpr Boxed::Kind DynamicKind() {
        if constexpr (sizeof...(Args) == 0) {
            return Boxed::Kind::Null;
        } else {
            return KindOf<Args...>();
        }
    }

private:
    template <class A>
    static constexpr Boxed::Kind KindOf() {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, bool>) return Boxed::Kind::Bool;
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return Boxed::Kind::Int;
        else if constexpr (std::is_floating_point_v<D>) return Boxed::Kind::Float;
        else if constexpr (std::is_same_v<D, std::string>) return Boxed::Kind::String;
        else return Boxed::Kind::Entity;
    }
    std::vector<Delegate<Args...>> listeners_;
};

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static void Read(SceneEvent<Args...>& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(ptr, "expected a list of bindings, found " + detail::JsonTypeName(j));
        f.bindings.clear();
        f.bindings.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            ctx.ReadBinding(j[i], JsonChild(ptr, i), f.bindings[i], SceneEvent<Args...>::DynamicKind());
    }
};

}  // namespace engine

namespace engine {
// A single binding as a record field (timeline entries).
template <>
struct FieldCodec<Binding> {
    static void Read(Binding& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        ctx.ReadBinding(j, ptr, f, Boxed::Kind::Null);
    }
};
}  // namespace engine
