/*
 * Builds the settings tree from a folder of JSON files and looks nodes up in it by key.
 */
#include "services/Core/Config.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "services/Palvane/Log.h"

namespace Palvane::Config {

void Config::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A missing folder leaves the tree as it is, so typed reads give defaults.
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is the file system's; sort so the tree (and its hash) is the same everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        try {
            // The last two arguments make parse errors throw, which the catch relies on, and let
            // the files contain comments. The node is stored only after a full parse.
            engine::Json node = engine::Json::parse(text.str(), nullptr, true, true);
            tree_[file.stem().string()] = std::move(node);
        } catch (const std::exception& e) {
            Log::Error("Config: skipping " + file.string() + ": " + e.what());
        }
    }
}

// The pointer leads into the tree itself, so don't keep it across changes to the tree.
const engine::Json* Config::FindNode(std::string_view key) const {
    auto it = tree_.find(std::string(key));
    return it == tree_.end() ? nullptr : &*it;
}

void Config::ThrowNotAnObject(std::string_view key) {
    throw InvalidCast("Config: the node '" + std::string(key) + "' is not an object, so it cannot be read as its settings");
}

}  // namespace Palvane::Config
