/*
 * Turns scene names into files, loads and unloads scenes in the current world, and makes copies of
 * objects and prefabs. Load and unload requests are posted to the world and run later, while
 * LoadNow builds before it returns; both kinds of load go through Build, which creates the scene,
 * fills it through SceneLoader and tells the observers. Objects are created inside a WakeBatch, so
 * a failed or temporary scene has to be removed before that batch closes. The content root and
 * build list are shared by the whole process, whereas the waiting load and the observers belong to
 * one world.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

struct Content {
    std::filesystem::path root = MIA_SOURCE_DIR;
    std::vector<std::string> buildList;
    bool buildListRead = false;
};
Content& ContentState() {
    static Content c;
    return c;
}

// Per-world state: the single load waiting for the next frame, and who wants to hear of loads.
class SceneState : public WorldModule {
public:
    // Empty means no load is waiting. A later request overwrites the name, so the last one in a
    // frame wins.
    std::string pending;
    // True while a callback is queued, so that further requests reuse it instead of queuing
    // another.
    bool posted = false;
    std::map<int, SceneManager::Observer> observers;
    int nextObserver = 1;

    // Calls every observer with "load", "additive" or "unload" and the scene's name. It walks a
    // copy of the map, so an observer may add or remove observers while being called; one removed
    // during the pass is still called in that pass.
    void Tell(const std::string& op, const std::string& name) {
        auto copy = observers;
        for (auto& [id, fn] : copy) fn(op, name);
    }
};
SceneState& State() { return World::Current().Module<SceneState>(); }

// A bare name maps into the scenes folder: "Menu" becomes scenes/Menu.json under the content root.
// Anything with a slash or a .json extension is taken as a path and gets no extension added. A
// relative path is tried against the working directory first and falls back to the content root.
std::filesystem::path SceneFile(const std::string& nameOrPath) {
    std::filesystem::path p(nameOrPath);
    if (nameOrPath.find('/') != std::string::npos || p.extension() == ".json") {
        if (p.is_relative() && !std::filesystem::exists(p)) return SceneManager::ContentRoot() / p;
        return p;
    }
    return SceneManager::ScenesFolder() / (nameOrPath + ".json");
}

// The flags are set before any callback runs, so callbacks see a finished operation. The list is
// moved out first, so a callback that touches op->completed can't disturb the loop.
void Complete(const std::shared_ptr<AsyncOperation>& op) {
    op->isDone = true;
    op->progress = 1;
    op->done.Fire();
    auto calls = std::move(op->completed);
    for (auto& c : calls) c();
}

// Builds a scene from its file; on failure nothing of it remains and the error is returned.
Scene* Build(const std::string& nameOrPath, std::string* error, bool single) {
    World& w = World::Current();
    std::filesystem::path file = SceneFile(nameOrPath);
    if (!std::filesystem::exists(file)) {
        std::string msg = "Scene '" + nameOrPath + "' couldn't be loaded: no file " + file.string();
        Log::Error(msg);
        if (error) *error = msg;
        return nullptr;
    }
    Scene* scene = &w.CreateScene(file.stem().string());
    // A non-empty path also marks the scene as loaded from a file, which decides below whether its
    // removal is reported.
    scene->path = file.string();
    // This is -1 for a scene that isn't in the build list.
    scene->buildIndex = SceneManager::GetBuildIndexByScenePath(file.stem().string());
    {
        World::WakeBatch batch(w);
        try {
            SceneLoader::LoadInto(*scene, file);
        } catch (const std::exception& e) {
            // Must happen while the batch is still open, or the objects of a half-read scene would
            // wake.
            w.RemoveScene(*scene);
            Log::Error(e.what());
            if (error) *error = e.what();
            return nullptr;
        }
        // Other scenes go only once the new one has loaded, so a failed load leaves the running
        // scene in place. The persistent scene always stays.
        if (single) {
            for (Scene* s : w.scenes())
                if (s != scene && s != &w.persistentScene()) {
                    // Copied because the scene can't be read after RemoveScene.
                    std::string name = s->name;
                    bool fromFile = !s->path.empty();  // the world's own empty start scene is not reported
                    w.RemoveScene(*s);
                    if (fromFile) State().Tell("unload", name);
                }
            w.SetActiveScene(*scene);
        }
        // Observers hear of the load before the new objects wake, and after the "unload" calls for
        // the scenes it replaced.
        State().Tell(single ? "load" : "additive", scene->name);
    }  // the scene's objects wake here, after the old scene is gone
    return scene;
}

}  // namespace

void SceneManager::SetContentRoot(const std::filesystem::path& root) {
    auto& c = ContentState();
    c.root = root;
    // The list belongs to the old root, so the next BuildList call reads build.json again.
    c.buildListRead = false;
    c.buildList.clear();
}
std::filesystem::path SceneManager::ContentRoot() { return ContentState().root; }
std::filesystem::path SceneManager::ScenesFolder() { return ContentRoot() / "scenes"; }
std::filesystem::path SceneManager::PrefabsFolder() { return ScenesFolder() / "prefabs"; }

const std::vector<std::string>& SceneManager::BuildList() {
    auto& c = ContentState();
    if (c.buildListRead) return c.buildList;
    // Set before reading, so a missing or broken file is logged once and not retried on every
    // call. Only SetContentRoot resets it.
    c.buildListRead = true;
    std::filesystem::path file = ScenesFolder() / "build.json";
    try {
        JsonDocument doc = JsonDocument::Load(file);
        const Json& root = doc.root();
        if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array())
            doc.Fail("", "expected {\"scenes\": [names in build order]}");
        const Json& list = root["scenes"];
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) doc.Fail(JsonDocument::Child("/scenes", i), "expected a scene name");
            c.buildList.push_back(list[i].get<std::string>());
        }
    } catch (const std::exception& e) {
        // Drops names read before the error: if the third entry is a number, the list ends up
        // empty, not two names long.
        c.buildList.clear();
        Log::Error(std::string("build list: ") + e.what());
    }
    return c.buildList;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

// The result is relative to the content root: with "Menu" at index 0, 0 gives "scenes/Menu.json".
// An index out of range gives an empty string.
std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return "scenes/" + list[static_cast<size_t>(buildIndex)] + ".json";
}

// Only the file stem is compared, so "Menu" and "scenes/Menu.json" find the same entry. With
// duplicates the first index is returned.
int SceneManager::GetBuildIndexByScenePath(const std::string& nameOrPath) {
    std::string name = std::filesystem::path(nameOrPath).stem().string();
    const auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build list");
        return;
    }
    LoadScene(list[static_cast<size_t>(buildIndex)]);
}

// Nothing is loaded here; the name is stored and one callback is posted. Asking for A and then B
// before it runs logs a warning and loads only B.
void SceneManager::LoadScene(const std::string& nameOrPath) {
    SceneState& s = State();
    if (!s.pending.empty()) Log::Warning("scene load of '" + s.pending + "' replaced by '" + nameOrPath + "' in the same frame");
    s.pending = nameOrPath;
    if (s.posted) return;
    s.posted = true;
    World::Current().Post([] {
        SceneState& st = State();
        std::string name = std::move(st.pending);
        // A moved-from string has no guaranteed content, and a leftover name would trigger the
        // "replaced" warning on the next request.
        st.pending.clear();
        // Cleared before Build, so a LoadScene call made by an observer or a waking object during
        // the load posts a new callback.
        st.posted = false;
        Build(name, nullptr, true);
    });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAdditive(const std::string& nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    World::Current().Post([op, nameOrPath] {
        // The result is ignored: the operation completes even if the load failed, and the failure
        // shows only in the log.
        Build(nameOrPath, nullptr, false);
        Complete(op);
    });
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return op;  // never completes, as an invalid unload does not
    }
    // The callback keeps the handle, not the pointer, because the scene may be removed before it
    // runs. In that case nothing is reported, but the operation still completes.
    int handle = scene->handle;
    World::Current().Post([op, handle] {
        World& w = World::Current();
        if (Scene* s = w.FindScene(handle)) {
            std::string name = s->name;
            w.RemoveScene(*s);
            State().Tell("unload", name);
        }
        Complete(op);
    });
    return op;
}

// Builds at once, without going through the pending slot. Unless additive, the other scenes are
// already removed when this returns true. On failure the message goes to error, which may be null.
bool SceneManager::LoadNow(const std::string& nameOrPath, bool additive, std::string* error) {
    return Build(nameOrPath, error, !additive) != nullptr;
}

// Loads the file for real into a temporary scene, so it catches whatever the loader rejects. On
// success error is left untouched.
bool SceneManager::Validate(const std::filesystem::path& file, std::string* error) {
    World& w = World::Current();
    Scene& scratch = w.CreateScene("(validation)");
    bool ok = true;
    {
        World::WakeBatch batch(w);
        try {
            JsonDocument doc = JsonDocument::Load(file);
            // A root object with an "objects" key is treated as a scene, everything else as a
            // prefab.
            if (doc.root().is_object() && doc.root().contains("objects")) SceneLoader::LoadInto(scratch, file);
            else SceneLoader::InstantiatePrefab(file, scratch, nullptr);
        } catch (const std::exception& e) {
            ok = false;
            if (error) *error = e.what();
        }
        w.RemoveScene(scratch);  // before the batch closes, so nothing wakes
    }
    return ok;
}

Scene& SceneManager::GetActiveScene() { return World::Current().activeScene(); }

// The persistent scene is never returned, even if its name matches. Among scenes sharing a name,
// the first in the world's order wins.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    World& w = World::Current();
    for (Scene* s : w.scenes())
        if (s != &w.persistentScene() && s->name == name) return s;
    return nullptr;
}

// The persistent scene is not counted, hence the minus one.
int SceneManager::sceneCount() { return static_cast<int>(World::Current().scenes().size()) - 1; }

// Ids start at 1 and are not reused, so removing an old id can't drop someone else's observer.
int SceneManager::AddObserver(Observer observer) {
    SceneState& s = State();
    s.observers[s.nextObserver] = std::move(observer);
    return s.nextObserver++;
}

void SceneManager::RemoveObserver(int id) { State().observers.erase(id); }

Object* Instantiate(Object* original, Transform* parent) {
    if (!original) return nullptr;
    World& w = World::Current();
    Object* copy = nullptr;
    {
        World::WakeBatch batch(w);
        try {
            // The copy joins the parent's scene, or the active scene without a parent. It wakes
            // when the batch closes, before the caller gets the pointer.
            copy = SceneLoader::Clone(*original, parent ? *parent->gameObject().scene() : w.activeScene(), parent);
        } catch (const std::exception& e) {
            Log::Error(std::string("Instantiate: ") + e.what());
        }
    }
    if (!copy) Log::Error("Instantiate: " + original->DebugPath() + " was not loaded from scene data and cannot be copied");
    return copy;
}

Object* Instantiate(const PrefabRef& prefab, Transform* parent) { return InstantiatePrefab(prefab.path, parent); }

// Load errors are logged rather than thrown, so callers have to check for null.
Object* InstantiatePrefab(const std::string& prefabPath, Transform* parent) {
    World& w = World::Current();
    Object* result = nullptr;
    {
        World::WakeBatch batch(w);
        try {
            result = SceneLoader::InstantiatePrefab(SceneLoader::PrefabFile(prefabPath),
                                                    parent ? *parent->gameObject().scene() : w.activeScene(), parent);
        } catch (const std::exception& e) {
            Log::Error(std::string("Instantiate: ") + e.what());
        }
    }
    return result;
}

}  // namespace engine
