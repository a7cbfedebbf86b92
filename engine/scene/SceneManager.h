#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Object;
class Transform;

// The progress of an asynchronous scene operation; routines can co_await `done`.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Signal done;
    std::vector<Action> completed;  // called once, when it is done
};

// Loads scene files (scenes/NAME.json) and keeps the build's scene list (scenes/build.json).
class SceneManager {
public:
    // The folder that holds scenes/ and data/ (default: the source tree).
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();
    static std::filesystem::path ScenesFolder();   // ContentRoot()/scenes
    static std::filesystem::path PrefabsFolder();  // ScenesFolder()/prefabs

    // The build list: names in order; the index of a name is its build index.
    static const std::vector<std::string>& BuildList();
    static int sceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int buildIndex);  // "scenes/NAME.json"; empty when out of range
    static int GetBuildIndexByScenePath(const std::string& nameOrPath);  // -1 when not in the build

    // Single loads take effect at the start of the next frame; when several are asked in one
    // frame the last one wins and the others are logged. A name or a path to a scene file.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& nameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAdditive(const std::string& nameOrPath);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // Loads now, replacing the loaded scenes (or additively); false with the error logged and in
    // `error` when the file does not load, leaving the current scenes as they were.
    static bool LoadNow(const std::string& nameOrPath, bool additive = false, std::string* error = nullptr);
    // Checks a scene or prefab file without keeping anything; the error names file:line:column.
    static bool Validate(const std::filesystem::path& file, std::string* error);

    static Scene& GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, without the persistent one

    // Told of every scene operation: op is "load", "unload" or "additive".
    using Observer = std::function<void(const std::string& op, const std::string& name)>;
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};

// A copy of an object (with its tree) or a new instance of a prefab, under `parent` or at the
// root of the active scene; its components wake after the whole tree exists.
Object* Instantiate(Object* original, Transform* parent = nullptr);
Object* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
Object* InstantiatePrefab(const std::string& prefabPath, Transform* parent = nullptr);

}  // namespace engine
