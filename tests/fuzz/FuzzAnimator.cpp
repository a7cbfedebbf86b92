// Animator controllers: any bytes give a controller or a JsonError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)engine::AnimatorController::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::JsonError&) {
    }
    return 0;
}
