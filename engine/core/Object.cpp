/*
 * Creates objects, attaches components, and handles activation, lookup and destruction requests,
 * leaving registration, waking and the destruction itself to the World. A new object or component
 * is linked in first and woken afterwards, so its callbacks find it in place. While a batch is
 * open, waking is held back. Whether an object is active is cached against one counter shared by
 * all objects.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Counts changes of active flags and parents; only ever grows, so it needs no reset per World.
uint64_t hierarchyState = 1;
}  // namespace

// Makes every cached active state stale at once. It must follow each change of an active flag or a
// parent, or activeInHierarchy keeps returning the old answer.
void Object::HierarchyMoved() { ++hierarchyState; }

Object::Object(std::string n) : name(std::move(n)) {}
Object::~Object() = default;

Object* Object::Create(std::string name, Transform* parent) {
    return CreateIn(World::Current().activeScene(), std::move(name), parent);
}

Object* Object::CreateIn(Scene& rootScene, std::string name, Transform* parent) {
    World& w = World::Current();
    auto obj = std::unique_ptr<Object>(new Object(std::move(name)));
    Object* raw = obj.get();
    auto t = std::make_unique<Transform>();
    // The Transform is wired by hand because Attach could wake it before the object is registered
    // in a scene.
    t->object_ = raw;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    // A parent's scene takes precedence over rootScene, so a child always starts in the same scene
    // as its parent.
    Scene& scene = parent ? *parent->gameObject().scene() : rootScene;
    w.Register(std::move(obj), scene, parent ? &parent->gameObject() : nullptr);
    if (!w.wakeSuspended()) w.WakeTree(*raw);
    return raw;
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    ++componentsVersion_;
    World& w = World::Current();
    w.HierarchyChanged();
    // On an inactive object the component is only stored; waking is left for when the object
    // becomes active.
    if (!activeInHierarchy() || destroying_) return;
    if (w.wakeSuspended()) w.JoinBatch(*this);
    else w.Wake(*raw);
}

Component* AttachNew(Object& o, std::unique_ptr<Component> c) {
    // Taken before the move, which leaves c empty.
    Component* raw = c.get();
    o.Attach(std::move(c));
    return raw;
}

Entity* FirstComponentWhere(Object& o, bool (*match)(const Component&)) {
    for (auto& c : o.components())
        if (!c->isDestroying() && match(*c)) return c.get();
    return nullptr;
}

Component* Object::AddComponent(const TypeInfo& type) {
    if (!type.add) {
        Log::Error("cannot add a component of type " + type.name + " to " + DebugPath());
        return nullptr;
    }
    return type.add(*this);
}

void Object::Destroy(Object* object) {
    if (object) World::Current().MarkDestroy(*object);
}

void Object::Destroy(Component* component) {
    if (!component) return;
    // The object keeps a plain pointer to its Transform, and walks up the hierarchy go through it,
    // so it can't be removed on its own.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Can't destroy Transform component of '" + component->gameObject().name +
                   "'. If you want to destroy the game object, destroy the object instead.");
        return;
    }
    World::Current().MarkDestroy(*component);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    Transform& t = object->transform();
    if (t.parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->DebugPath());
        return;
    }
    World& w = World::Current();
    Scene& target = w.persistentScene();
    // Moving an object that is already there would needlessly take it out and put it at the end of
    // the roots.
    if (object->scene_ == &target) return;
    w.Unparent(*object);
    target.roots.push_back(object);
    // Descendants need the new scene_ as well, since CreateIn gives later children the scene of
    // their parent.
    object->ForEachInTree([&](Object& o) { o.scene_ = &target; });
    w.HierarchyChanged();
}

// Compares the bare name, not a path; when several objects share it, the first in the World's
// order is returned.
Object* Object::Find(std::string_view n) {
    for (Object* o : World::Current().ObjectsInOrder(false))
        if (o->name == n) return o;
    return nullptr;
}

Object* Object::FindWithTag(std::string_view t) {
    for (Object* o : World::Current().ObjectsInOrder(false))
        if (o->tag == t) return o;
    return nullptr;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view t) {
    std::vector<Object*> out;
    for (Object* o : World::Current().ObjectsInOrder(false))
        if (o->tag == t) out.push_back(o);
    return out;
}

bool Object::activeInHierarchy() const {
    // Asked many times a frame by every pass and routine, and the hierarchy rarely changes.
    if (activeCheckedAt_ == hierarchyState) return activeCached_;
    // An object is active only if its own flag and those of all its ancestors are set, so the walk
    // starts at its own Transform and stops at the first flag that is off.
    bool active = true;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) {
            active = false;
            break;
        }
    activeCached_ = active;
    activeCheckedAt_ = hierarchyState;
    return active;
}

void Object::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const Transform* p = transform_->parent();
    bool parentActive = !p || p->gameObject().activeInHierarchy();
    activeSelf_ = value;
    // Comes after the flag is written and before the tree is woken or deactivated, so that
    // activeInHierarchy is worked out again from the new value.
    HierarchyMoved();
    // Below an inactive parent the object's effective state hasn't changed, so storing the flag is
    // enough.
    if (!parentActive || destroying_) return;
    World& w = World::Current();
    // An open batch holds back waking, never disabling.
    if (!value) w.DeactivateTree(*this);
    else if (!w.wakeSuspended()) w.WakeTree(*this);
    else ForEachInTree([&](Object& o) { w.JoinBatch(o); }, false);
}

std::string Object::DebugPath() const {
    std::string path = name;
    // Built from the leaf up: "Hand" becomes "Arm/Hand", then "Body/Arm/Hand".
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace engine
