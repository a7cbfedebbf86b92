#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Object;
class Scene;
class Transform;

// Builds objects from scene and prefab files. Everything is read and checked before the objects
// wake; a file that fails leaves nothing behind and throws JsonError naming file:line:column.
namespace SceneLoader {
// Bounds on one load, far above the largest scene we ship (about 40 KB and well under a thousand
// objects), so a damaged or hostile file is refused quickly instead of eating the phone's memory.
inline constexpr std::uintmax_t kMaxFileBytes = 4u * 1024 * 1024;
inline constexpr std::size_t kMaxObjects = 20000;
// Creates the scene's objects in `scene` (inside the caller's wake batch).
void LoadInto(Scene& scene, const std::filesystem::path& file);
// One instance of a prefab file under `parent` (or at the root of `scene`).
Object* InstantiatePrefab(const std::filesystem::path& file, Scene& scene, Transform* parent);
// Another instance of the data an object was loaded from; null when it has none.
Object* Clone(Object& original, Scene& scene, Transform* parent);
// Resolves a prefab name as written in a field ("ChatBox2", "ui/ChatBox2.json").
std::filesystem::path PrefabFile(const std::string& name);
}  // namespace SceneLoader

}  // namespace engine
