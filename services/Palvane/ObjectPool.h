#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

namespace Palvane::ObjectPool {

namespace detail {
// Handles and pointers can go missing (a destroyed engine object reads as null); plain values cannot.
template <class T>
bool IsMissing(const T& element) {
    if constexpr (requires { element == nullptr; }) return element == nullptr;
    else return false;
}
}  // namespace detail

// Keeps released elements for reuse, last released first out, keeping at most
// MaximumInactiveElements idle ones (0: no limit).
template <class T>
class BaseObjectPool {
public:
    uint32_t MaximumInactiveElements = 0;

    virtual ~BaseObjectPool() = default;

    // Elements the pool made and still knows of: in use plus idle.
    int Count() const { return count; }
    int Inactive() const { return static_cast<int>(stack.size()); }
    int Active() const { return count - Inactive(); }

    T Get() {
        while (!stack.empty()) {
            T element = std::move(stack.back());
            stack.pop_back();
            if (detail::IsMissing(element)) {
                --count;  // destroyed elsewhere while idle
                continue;
            }
            return Take(std::move(element));
        }
        T element = CreateElement();
        ++count;
        return Take(std::move(element));
    }

    void Release(T element) {
        auto it = std::find(objectsInUse.begin(), objectsInUse.end(), element);
        if (it == objectsInUse.end()) return;
        objectsInUse.erase(it);
        bool full = MaximumInactiveElements != 0 && stack.size() >= MaximumInactiveElements;
        if (full || detail::IsMissing(element)) {
            OnObjectReturned(element);
            DestroyElement(element);
            --count;  // gone for good, so no longer one of ours
            return;
        }
        stack.push_back(element);
        OnObjectReturned(stack.back());
    }

    void Populate(uint32_t size) {
        while (stack.size() < size) {
            stack.push_back(CreateElement());
            ++count;
        }
    }

    // Destroys the idle elements; the ones in use stay counted, so their release still adds up.
    void Clear() {
        for (T& element : stack) DestroyElement(element);
        stack.clear();
        count = static_cast<int>(objectsInUse.size());
    }

protected:
    virtual T CreateElement() = 0;
    virtual void DestroyElement(T& element) = 0;
    virtual void OnObjectTaken(T& /*element*/) {}
    virtual void OnObjectReturned(T& /*element*/) {}

private:
    T Take(T element) {
        objectsInUse.push_back(element);
        OnObjectTaken(element);
        return element;
    }

    std::vector<T> stack;
    std::list<T> objectsInUse;
    int count = 0;
};

// A pool that makes, destroys and resets its elements through the functions it is given.
template <class T>
class ObjectPool : public BaseObjectPool<T> {
public:
    using Creator = std::function<T()>;
    using Handler = std::function<void(T&)>;

    ObjectPool() = default;
    ObjectPool(Creator creator, Handler destructor)
        : elementCreator(std::move(creator)), elementDestructor(std::move(destructor)) {}
    ObjectPool(Creator creator, Handler destructor, Handler resetter)
        : elementCreator(std::move(creator)), elementDestructor(std::move(destructor)), elementResetter(std::move(resetter)) {}
    ObjectPool(Creator creator, Handler destructor, uint32_t initialSize) : ObjectPool(std::move(creator), std::move(destructor)) {
        this->Populate(initialSize);
    }
    ObjectPool(Creator creator, Handler destructor, Handler resetter, uint32_t initialSize)
        : ObjectPool(std::move(creator), std::move(destructor), std::move(resetter)) {
        this->Populate(initialSize);
    }

protected:
    T CreateElement() override { return elementCreator ? elementCreator() : T{}; }
    void DestroyElement(T& element) override {
        if (elementDestructor) elementDestructor(element);
    }
    void OnObjectReturned(T& element) override {
        if (elementResetter) elementResetter(element);
    }

private:
    Creator elementCreator;
    Handler elementDestructor;
    Handler elementResetter;
};

}  // namespace Palvane::ObjectPool
