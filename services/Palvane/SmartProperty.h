#pragma once
#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace Palvane {

// A listener list that several threads may add to and remove from: each change swaps in a
// new list (compare and swap, retried on conflict), so no change is ever lost.
template <class... Args>
class SmartEvent {
public:
    using Handler = engine::Delegate<Args...>;

    void Add(Handler handler) {
        Change([&](std::vector<Handler>& list) { list.push_back(handler); });
    }
    // A handler without a target; keep the returned delegate to remove it.
    Handler Add(std::function<void(Args...)> fn, std::string name = "listener") {
        Handler h = Handler::FromFunction(std::move(fn), std::move(name));
        Add(h);
        return h;
    }
    void Remove(const Handler& handler) {
        Change([&](std::vector<Handler>& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (*it == handler) {
                    list.erase(it);
                    return;
                }
        });
    }
    bool HasListeners() const {
        auto list = list_.load();
        return list && !list->empty();
    }
    void Raise(Args... args) const {
        auto list = list_.load();
        if (!list) return;
        for (const Handler& h : *list) engine::World::Guard(h.target(), "SmartProperty listener", [&] { h(args...); });
    }

private:
    template <class F>
    void Change(F&& edit) {
        auto current = list_.load();
        while (true) {
            auto next = std::make_shared<std::vector<Handler>>(current ? *current : std::vector<Handler>{});
            edit(*next);
            std::shared_ptr<const std::vector<Handler>> replacement = std::move(next);
            if (list_.compare_exchange_weak(current, replacement)) return;
        }
    }
    std::atomic<std::shared_ptr<const std::vector<Handler>>> list_;
};

// The untyped view of a reactive value.
class ISmartProperty {
public:
    virtual ~ISmartProperty() = default;
    virtual std::any GetValueUntyped() const = 0;
    // Throws std::bad_any_cast, leaving the value as it was, for an object of another type.
    virtual void SetValueUntyped(const std::any& value) = 0;
    // The same list as SmartPropertyValueChanged.
    virtual SmartEvent<ISmartProperty&>& ValueChangedUntyped() = 0;
    virtual std::string ToString() const = 0;
};

namespace detail {
template <class T>
std::string SmartText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_pointer_v<T> || requires { v == nullptr; }) {
        if (v == nullptr) return "null";
        if constexpr (requires { v->ToString(); }) return v->ToString();
        else return "object";
    } else if constexpr (std::is_enum_v<T>) {
        if (const engine::EnumInfo* e = engine::EnumOf<T>()) {
            std::string name = e->NameOf(static_cast<int>(v));
            if (!name.empty()) return name;
        }
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(v);
    } else if constexpr (requires { v.ToString(); }) {
        return v.ToString();
    } else {
        std::ostringstream out;
        out << v;
        return out.str();
    }
}
}  // namespace detail

// A value that tells its listeners when it really changes.
template <class T>
class SmartProperty : public ISmartProperty {
public:
    SmartEvent<const T&> ValueChanged;                   // (new value)
    SmartEvent<const T&, const T&> ValueChangedFrom;     // (new value, old value)
    SmartEvent<ISmartProperty&> SmartPropertyValueChanged;

    SmartProperty() = default;
    SmartProperty(T val) : storedValue(std::move(val)) {}
    SmartProperty(const SmartProperty&) = delete;
    SmartProperty& operator=(const SmartProperty&) = delete;
    ~SmartProperty() override = default;

    const T& Value() const { return storedValue; }
    void SetValue(T val) {
        if (val == storedValue) return;
        T old = std::move(storedValue);
        storedValue = std::move(val);
        Notify(old);
    }
    SmartProperty& operator=(T val) {
        SetValue(std::move(val));
        return *this;
    }

    std::any GetValueUntyped() const override { return storedValue; }
    void SetValueUntyped(const std::any& value) override { SetValue(std::any_cast<T>(value)); }
    SmartEvent<ISmartProperty&>& ValueChangedUntyped() override { return SmartPropertyValueChanged; }

    // The value as an object; there is nothing to write through it.
    std::any ContentObject() const { return storedValue; }

    // Stores a different value without telling anyone; false when it was equal.
    bool Update(T val) {
        if (val == storedValue) return false;
        storedValue = std::move(val);
        return true;
    }
    // Tells the listeners as a write would have (after Update).
    void SendUpdateEvent(const T& oldValue) { Notify(oldValue); }

    operator const T&() const { return storedValue; }
    // A missing property reads as T's default.
    static T ValueOf(const SmartProperty* property) { return property ? property->storedValue : T{}; }

    std::string ToString() const override { return detail::SmartText(storedValue); }

protected:
    virtual void ValueChange() {}

private:
    void Notify(const T& oldValue) {
        ValueChange();
        // Copies, so a listener that writes the property again does not change what later ones see.
        T now = storedValue;
        if (ValueChanged.HasListeners()) ValueChanged.Raise(now);
        if (ValueChangedFrom.HasListeners()) ValueChangedFrom.Raise(now, oldValue);
        if (SmartPropertyValueChanged.HasListeners()) SmartPropertyValueChanged.Raise(*this);
    }

    T storedValue{};
};

}  // namespace Palvane
