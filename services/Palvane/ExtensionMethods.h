#pragma once
#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "services/Palvane/Log.h"

namespace Palvane::ExtensionMethods {

// A uniformly chosen element (engine generator); T's default for an empty list.
template <class T>
T PickRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The same with the caller's generator.
template <class T, std::uniform_random_bit_generator R>
T PickRandom(const std::vector<T>& list, R& randomizer) {
    if (list.empty()) return T{};
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(randomizer)];
}

// Fisher-Yates from the end; `draw(n)` gives an index in [0, n).
template <class T, class Draw>
void ShuffleWith(std::vector<T>& list, Draw&& draw) {
    size_t n = list.size();
    while (n > 1) {
        size_t i = draw(n);
        --n;
        std::swap(list[i], list[n]);
    }
}

template <class T>
void Shuffle(std::vector<T>& list) {
    ShuffleWith(list, [](size_t n) { return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n))); });
}

template <class T, std::uniform_random_bit_generator R>
void Shuffle(std::vector<T>& list, R& random) {
    ShuffleWith(list, [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); });
}

// Exchanges two elements; nothing when either index is outside the list.
template <class T>
void Swap(std::vector<T>& list, int indexA, int indexB) {
    int size = static_cast<int>(list.size());
    if (indexA < 0 || indexB < 0 || indexA >= size || indexB >= size) return;
    std::swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
}

// The last element; T's default for a missing or empty list.
template <class T>
T Last(const std::vector<T>* list) {
    if (!list || list->empty()) return T{};
    return list->back();
}
template <class T>
T Last(const std::vector<T>& list) {
    return Last(&list);
}

// The elements whose key was not seen before, first occurrence kept, in order.
template <class T, class KeySelector>
std::vector<T> DistinctBy(const std::vector<T>& source, KeySelector keySelector) {
    using Key = std::decay_t<decltype(keySelector(source.front()))>;
    std::vector<Key> seen;
    std::vector<T> out;
    for (const T& item : source) {
        Key key = keySelector(item);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        out.push_back(item);
    }
    return out;
}

template <class T>
std::vector<T> Yield(T item) {
    return {std::move(item)};
}

// Each element after everything it depends on. A cycle throws std::runtime_error naming the item
// met again when `throwOnCycle`; otherwise the item already on the path is skipped.
template <class T, class Dependencies>
std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies dependencies, bool throwOnCycle) {
    std::vector<T> sorted;
    std::vector<T> visited;
    std::function<void(const T&)> visit = [&](const T& item) {
        if (std::find(visited.begin(), visited.end(), item) != visited.end()) {
            if (throwOnCycle && std::find(sorted.begin(), sorted.end(), item) == sorted.end())
                throw std::runtime_error("Cyclic dependency found on item '" + LogText(item) + "'");
            return;
        }
        visited.push_back(item);
        for (const T& dependency : dependencies(item)) visit(dependency);
        sorted.push_back(item);
    };
    for (const T& item : source) visit(item);
    return sorted;
}

// The nearest T below the component's object: a child carrying a T is taken and not looked
// below; other children are searched in turn. Depth first, in child order.
template <class T>
std::vector<T*> GetFirstComponents(const engine::Component& component) {
    std::vector<T*> found;
    std::function<void(const engine::Transform&)> search = [&](const engine::Transform& parent) {
        for (engine::Transform* child : parent.children()) {
            if (T* t = child->gameObject().template GetComponent<T>()) found.push_back(t);
            else search(*child);
        }
    };
    search(component.transform());
    return found;
}

}  // namespace Palvane::ExtensionMethods
