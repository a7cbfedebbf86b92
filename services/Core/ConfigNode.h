#pragma once
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace Palvane {

// Base of a settings node: one JSON data file under data/config/, named after the node's key.
// A derived node declares `static constexpr std::string_view NodeKey` and reads its fields in Read.
class ConfigNode {
public:
    virtual ~ConfigNode() = default;
    // Fills the fields present in `node`; a field of the wrong type is logged and keeps its default.
    virtual void Read(const engine::Json& node) = 0;

protected:
    // Reads node[name] into `field` when present; logs a wrong type.
    template <class F>
    static void Field(const engine::Json& node, const char* name, F& field) {
        auto it = node.find(name);
        if (it == node.end() || it->is_null()) return;
        try {
            field = it->template get<F>();
        } catch (const std::exception& e) {
            LogBadField(name, e.what());
        }
    }
    static void LogBadField(const char* name, const char* what);
};

}  // namespace Palvane
