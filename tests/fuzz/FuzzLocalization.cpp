// The localization table: any bytes give texts or one logged refusal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Core/LocalizationService.h"

// Feeds the input to the localization service through a real file: the bytes become fz.json in a
// temporary folder named after the process id, so parallel runs do not overwrite each other's
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mia-fuzz-loc-" + std::to_string(::getpid()));
    static bool once = [] {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(folder);
        return true;
    }();
    (void)once;
    {
        // The closing brace flushes and closes the stream before the service looks for the file.
        std::ofstream out(folder / "fz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::World world;
    Palvane::LocalizationService texts("fz");
    texts.SetFolder(folder);
    texts.SetLanguage("fz");
    (void)texts.GetString("ui_ad_warn");
    return 0;
}
