/*
 * Loads each scene of the build list and each prefab file of the project into a world of its own,
 * and fails on a load error or on a required reference that was left empty, so mistakes in content
 * show up without playing the game.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// Reference fields left unset that the type does not mark optional.
std::vector<std::string> UnsetReferences() {
    // Entries read "object path Type.field", enough to find the place in the scene file.
    std::vector<std::string> out;
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        for (auto& c : o->components()) {
            const engine::TypeInfo& type = c->Type();
            // isReference is tested first, so isEmptyReference is asked of reference fields alone.
            for (const engine::FieldInfo* f : type.AllFields())
                if (f->isReference && f->isEmptyReference(c.get()) && !type.IsOptional(f->name))
                    out.push_back(o->DebugPath() + " " + type.name + "." + f->name);
        }
    return out;
}

// Every scene of the build and every prefab loads without a validation error or an unset
// required reference.
TEST(EveryScene, LoadsCleanly) {
    engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
    std::vector<std::string> files;
    {
        // The build list is read inside a short-lived world, gone before the loop below makes its
        // own.
        engine::World world;
        for (const std::string& name : engine::SceneManager::BuildList()) files.push_back("scenes/" + name + ".json");
    }
    fs::path prefabs = fs::path(MIA_SOURCE_DIR) / "scenes" / "prefabs";
    if (fs::exists(prefabs))
        for (auto& e : fs::recursive_directory_iterator(prefabs))
            if (e.path().extension() == ".json") files.push_back(e.path().string());

    for (const std::string& file : files) {
        // A fresh world per file keeps the objects of one file out of the next one's check.
        engine::World world;
        std::string error;
        bool isPrefab = file.find("prefabs/") != std::string::npos;
        if (isPrefab) {
            // Validation comes first because it supplies an error text; instantiating reports
            // failure as a bare null.
            ASSERT_TRUE(engine::SceneManager::Validate(file, &error)) << error;
            // Prefabs are named relative to their folder: scenes/prefabs/ui/Bar.json becomes
            // ui/Bar.json.
            fs::path rel = fs::relative(file, prefabs);
            engine::Object* o = engine::InstantiatePrefab(rel.string());
            ASSERT_NE(o, nullptr) << file;
        } else {
            ASSERT_TRUE(engine::SceneManager::LoadNow(file, false, &error)) << error;
        }
        // Adds a failure without stopping, so one run lists every empty reference of the file,
        // whereas a failed load above ends the test.
        for (const std::string& unset : UnsetReferences()) ADD_FAILURE() << file << ": unset reference " << unset;
    }
}

}  // namespace
