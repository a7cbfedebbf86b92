// Scene and prefab loading: the bytes are a scene file whose objects may use the game's prefabs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

// Writes the input to a temporary file named after the process id, loads it as a scene and, when
// the load succeeds, steps the world once so that the loaded objects also run a frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() / ("mia-fuzz-scene-" + std::to_string(::getpid()) + ".json");
    static bool once = [] {
        engine::Log::SetEcho(false);
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        return true;
    }();
    (void)once;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::World world;
    std::string error;
    // A refused scene skips the step; its error text is collected but not checked.
    if (engine::SceneManager::LoadNow(file.string(), false, &error)) world.Step();
    return 0;
}
