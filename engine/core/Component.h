#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// Base of every behaviour on an object. The World calls the virtual moments; `enabled` is
// switched with SetEnabled so enable and disable run.
class Component : public Entity {
public:
    Component();
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnApplicationQuit() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FirstOnObject(&IsA<T>));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FirstInChildren(&IsA<T>, includeInactive));
    }

    // Routines stop with StopRoutine, StopAllRoutines, and when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Timed calls of a reflected method by name, in game time. They survive a disable and a
    // deactivation and are dropped when the component is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    const TypeInfo& Type() const;
    std::string DebugPath() const override;
    bool isDestroying() const { return destroying_; }
    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

private:
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    // Defined with Object, so a component can look up its neighbours through this header alone.
    Component* FirstOnObject(bool (*match)(const Component&)) const;
    Component* FirstInChildren(bool (*match)(const Component&), bool includeInactive) const;

    friend class Object;
    friend class World;
    Object* object_ = nullptr;  // the owning object outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool destroying_ = false;
};

}  // namespace engine
