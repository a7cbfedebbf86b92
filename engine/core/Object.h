#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
struct TypeInfo;

// A scene object: name, tag, layer, active flag, a Transform and ordered components.
class Object : public Entity {
public:
    ~Object() override;

    // A new active object at the root of the active scene (or under `parent`). Components added
    // to an active object wake and are enabled inside AddComponent.
    static Object* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A root of `scene` (not the active one) when no parent is given.
    static Object* CreateIn(Scene& scene, std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; destroyed objects are skipped by every pass at once.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(Object* object);
    static Object* Find(std::string_view name);  // first active object with that name, in scene order
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool value);
    bool activeInHierarchy() const;
    bool isDestroying() const { return destroying_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);  // null when the type cannot be created

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves on whenever a component joins or leaves, so what is worked out from the list can be kept.
    uint32_t componentsVersion() const { return componentsVersion_; }
    std::string DebugPath() const override;  // "root/child/this"

    // Depth first, this object first.
    template <class F>
    void ForEachInTree(F&& f, bool includeInactive = true) {
        if (!includeInactive && !activeSelf_) return;
        f(*this);
        for (Transform* child : transform_->children())
            child->gameObject().ForEachInTree(f, includeInactive);
    }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend Component* AttachNew(Object& o, std::unique_ptr<Component> c);
    explicit Object(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Every change of an active flag or a parent makes every object's remembered activeInHierarchy stale.
    static void HierarchyMoved();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    uint32_t componentsVersion_ = 0;
    // activeInHierarchy as last worked out, and the hierarchy's state it holds for.
    mutable uint64_t activeCheckedAt_ = 0;
    mutable bool activeCached_ = false;
    bool activeSelf_ = true;
    bool destroying_ = false;
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<Object*>(this)->ForEachInTree(
        [&](Object& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    if (!includeInactive && !activeInHierarchy()) out.clear();
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}


}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (Object* o : World::Current().ObjectsInOrder(includeInactive))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Object* o : World::Current().ObjectsInOrder(includeInactive))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}
}  // namespace engine

