#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "services/Core/ConfigNode.h"

namespace Palvane::Config {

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

    // The settings node of type T, read from its key; defaults when the node is missing.
    template <class T>
    T GetDeserializedPropertyTree() const {
        T node{};
        if (const engine::Json* j = FindNode(T::NodeKey)) {
            if (j->is_object()) node.Read(*j);
            else LogNotAnObject(T::NodeKey);
        }
        return node;
    }

private:
    static void LogNotAnObject(std::string_view key);
    engine::Json tree_ = engine::Json::object();
};

}  // namespace Palvane::Config
