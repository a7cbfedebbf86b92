#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "services/Core/ConfigNode.h"

namespace Palvane::Config {

// A settings node read as a type it is not.
class InvalidCast : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The framework's configuration tree: one member per settings node, keyed by the node's key.
// Remote patches change this tree in memory.
class Config {
public:
    // Loads every data/config/*.json file as the node named after its stem. A broken file is
    // logged and skipped.
    void LoadFolder(const std::filesystem::path& folder);

    engine::Json& Tree() { return tree_; }
    const engine::Json& Tree() const { return tree_; }

    // The raw node, or null when there is none.
    const engine::Json* FindNode(std::string_view key) const;

    // The settings node of type T, read from its key; defaults when the node is missing. A node
    // that is not a T (not an object at all) is a failed cast: InvalidCast is thrown.
    template <class T>
    T GetDeserializedPropertyTree() const {
        T node{};
        if (const engine::Json* j = FindNode(T::NodeKey)) {
            if (!j->is_object()) ThrowNotAnObject(T::NodeKey);
            node.Read(*j);
        }
        return node;
    }

private:
    [[noreturn]] static void ThrowNotAnObject(std::string_view key);
    engine::Json tree_ = engine::Json::object();
};

}  // namespace Palvane::Config
