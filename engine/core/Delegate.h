#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

// A callback bound to a (target, method): comparable, so "remove the same callback" works, and
// named, so registered listeners can be printed. A call whose target is gone is skipped.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class T, class R, class... P>
    static Delegate Bind(T* target, R (T::*method)(P...), std::string name) {
        Delegate d;
        d.target_ = Ref<Entity>(target);
        d.hasTarget_ = true;
        d.type_ = std::type_index(typeid(T));
        static_assert(sizeof(method) <= sizeof(d.key_));
        std::memcpy(d.key_.data(), &method, sizeof(method));
        d.name_ = std::move(name);
        if constexpr (sizeof...(P) == 0) {
            d.fn_ = [target, method](Args...) { (target->*method)(); };
        } else {
            d.fn_ = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
        }
        return d;
    }

    // A callback without a target (tests, glue code): equal only to copies of itself.
    static Delegate FromFunction(std::function<void(Args...)> fn, std::string name) {
        static unsigned long long counter = 0;
        Delegate d;
        d.fn_ = std::move(fn);
        d.name_ = std::move(name);
        unsigned long long id = ++counter;
        std::memcpy(d.key_.data(), &id, sizeof(id));
        return d;
    }

    // Same target and method. Two calls with no target compare by identity.
    bool operator==(const Delegate& o) const {
        return hasTarget_ == o.hasTarget_ && target_ == o.target_ && type_ == o.type_ && key_ == o.key_;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool TargetAlive() const { return !hasTarget_ || static_cast<bool>(target_); }
    Entity* target() const { return target_.Get(); }
    const std::string& methodName() const { return name_; }

    void operator()(Args... args) const {
        if (!fn_ || !TargetAlive()) return;
        fn_(std::forward<Args>(args)...);
    }

private:
    Ref<Entity> target_;
    bool hasTarget_ = false;
    std::type_index type_ = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::string name_;
    std::function<void(Args...)> fn_;
};

// A callback bound to an owner: skipped, never called into freed memory, once the owner is gone.
template <class... Args>
class ActionT {
public:
    ActionT() = default;
    ActionT(std::nullptr_t) {}
    ActionT(Entity* owner, std::function<void(Args...)> fn) : owner_(owner), hasOwner_(owner != nullptr), fn_(std::move(fn)) {}
    // An unowned callback (for engine-internal use and tests).
    static ActionT Unowned(std::function<void(Args...)> fn) {
        ActionT a;
        a.fn_ = std::move(fn);
        return a;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool OwnerAlive() const { return !hasOwner_ || static_cast<bool>(owner_); }
    void operator()(Args... args) const {
        if (!fn_ || !OwnerAlive()) return;
        fn_(std::forward<Args>(args)...);
    }

private:
    Ref<Entity> owner_;
    bool hasOwner_ = false;
    std::function<void(Args...)> fn_;
};

using Action = ActionT<>;

}  // namespace engine

// DELEGATE_OF(const engine::Boxed&, this, Method): the delegate taking that argument for
// `Method` of `*this`, carrying its name.
#define DELEGATE_OF(Sig, obj, Method) \
    ::engine::Delegate<Sig>::Bind(obj, &std::remove_pointer_t<decltype(obj)>::Method, #Method)
