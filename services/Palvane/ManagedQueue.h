/*
 * Keeps elements in arrival order in a std::list, so Remove and RemoveAllMatching can take one out
 * of the middle without moving the others. Lookups walk the list from the front, and nothing here
 * locks.
 */
#pragma once
#include <algorithm>
#include <list>
#include <stdexcept>
#include <string>

namespace Palvane::ManagedQueue {

// First in, first out, and any element can leave early.
template <class T>
class ManagedQueue {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    const std::list<T>& List() const { return list; }
    int Count() const { return static_cast<int>(list.size()); }

    void Enqueue(T t) { list.push_back(std::move(t)); }
    // Dequeue and Peek need a non-empty queue; on an empty one they throw std::out_of_range.
    T Dequeue() {
        RequireElement("Dequeue");
        // Moved out first, because pop_front destroys the front element.
        T first = std::move(list.front());
        list.pop_front();
        return first;
    }
    // The reference points into the list and stays good only until that element leaves the queue.
    const T& Peek() const {
        RequireElement("Peek");
        return list.front();
    }
    // Removes the first occurrence.
    bool Remove(const T& t) {
        auto it = std::find(list.begin(), list.end(), t);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    template <class Predicate>
    void RemoveAllMatching(Predicate predicate) {
        for (auto it = list.begin(); it != list.end();) {
            // erase destroys the node it is given, so the loop goes on from the iterator erase
            // returns; only a kept element is stepped over.
            if (predicate(*it)) it = list.erase(it);
            else ++it;
        }
    }
    bool Contains(const T& t) const { return std::find(list.begin(), list.end(), t) != list.end(); }
    void Clear() { list.clear(); }

    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

private:
    void RequireElement(const char* operation) const {
        if (list.empty()) throw std::out_of_range(std::string("ManagedQueue::") + operation + " on an empty queue");
    }
    std::list<T> list;
};

}  // namespace Palvane::ManagedQueue
