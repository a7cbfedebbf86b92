// The JSON reader every data file goes through: any bytes give a document or a JsonError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto doc = engine::JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        (void)doc.Where("/objects/0");
    } catch (const engine::JsonError&) {
    }
    return 0;
}
