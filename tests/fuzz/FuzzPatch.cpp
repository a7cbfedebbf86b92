// Remote configuration patches: any text is applied or refused with a line, never thrown.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "services/RemoteConfig/ConfigTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mia-fuzz-patch-" + std::to_string(::getpid()));
    static bool once = [] {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(folder);
        return true;
    }();
    (void)once;
    engine::World world;
    engine::Prefs::OpenInMemory();
    Palvane::ConfigTools::Tree config = {{"level", 1}, {"ads", {{"interval", 30}, {"enabled", true}}}, {"name", "mia"}};
    const std::string text(reinterpret_cast<const char*>(data), size);
    Palvane::ConfigTools::ApplyPatch(config, text, true, folder);
    Palvane::ConfigTools::ApplyPatch(config, text, true, folder);  // the same patch again takes the counter-patch path
    engine::Prefs::Close();
    return 0;
}
