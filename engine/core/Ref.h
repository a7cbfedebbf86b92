#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when an empty or stale handle is dereferenced. The engine catches it at the boundary
// of the callback or routine step that made it, logs it and ends only that step.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Base of everything a handle can name (objects and components): a slot in the handle table.
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    uint32_t slotIndex() const { return slotIndex_; }
    uint32_t slotGeneration() const { return slotGen_; }
    // "Root/child/grandchild" for objects, with the component type for components.
    virtual std::string DebugPath() const = 0;

private:
    uint32_t slotIndex_;
    uint32_t slotGen_;
};

namespace detail {
Entity* LookupSlot(uint32_t index, uint32_t gen);
// The handle table as it stands, so a handle is looked up without a call (the frame passes do
// this for every component). Kept current by Entity whenever the table grows.
struct Slot {
    Entity* ptr = nullptr;
    uint32_t gen = 0;
};
struct SlotSpan {
    const Slot* data = nullptr;
    uint32_t size = 0;
};
extern SlotSpan slotSpan;
inline Entity* FindSlot(uint32_t index, uint32_t gen) {
    if (index >= slotSpan.size) return nullptr;
    const Slot& s = slotSpan.data[index];
    return s.gen == gen ? s.ptr : nullptr;
}
[[noreturn]] void ThrowMissing(const char* typeName);
}  // namespace detail

// Generation-checked handle: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            index_ = static_cast<const Entity*>(p)->slotIndex();
            gen_ = static_cast<const Entity*>(p)->slotGeneration();
        }
    }
    // Pointer convertibility rather than is_base_of, which must not see an incomplete class
    // when overload resolution merely considers this constructor.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(detail::FindSlot(index_, gen_));
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return gen_ != 0; }  // was given a target, alive or not
    void Reset() { index_ = gen_ = 0; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return SameTarget(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // Cast to a related type; empty if the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    bool SameTarget(const void* other) const { return static_cast<const void*>(Get()) == other; }
    T* Checked() const {
        T* p = Get();
        if (!p) detail::ThrowMissing(typeid(T).name());
        return p;
    }
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
