/*
 * Connects a component to its object and to the World's scheduler. Enabling and disabling run the
 * callbacks only while the object is active in the hierarchy. Calls that start work need a current
 * World, whereas those that stop or query it do nothing, or answer false, without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is stored by now, but under an inactive object no callback is due.
    if (!object_ || destroying_ || !object_->activeInHierarchy()) return;
    World& w = World::Current();
    if (value) {
        // An open batch enables it when it closes.
        if (w.wakeSuspended()) w.JoinBatch(*object_);
        else w.Wake(*this);
    } else if (live_) {
        // Cleared before the call, so the component no longer counts as live while OnDisable runs.
        // One that never went live gets no OnDisable.
        live_ = false;
        World::Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

// live_ is needed besides the flags: a component enabled during an open batch has enabled_ set
// before OnEnable has run.
bool Component::isActiveAndEnabled() const { return enabled_ && live_ && object_ && object_->activeInHierarchy(); }

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }
bool Component::CompareTag(std::string_view t) const { return object_->tag == t; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine) return {};
    // Only the object's state is tested, so a disabled component on an active object can still
    // start a routine.
    if (destroying_ || !object_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + object_->name + "' is inactive!");
        return {};
    }
    return World::Current().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* w = World::CurrentOrNull()) w->scheduler().Stop(handle.id());
}

void Component::StopAllRoutines() {
    if (World* w = World::CurrentOrNull()) w->scheduler().StopAllFor(this);
}

void Component::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, -1.0f); }

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (destroying_) return;
    // Checked when the call is requested, so a wrong name is logged here and not after the delay.
    // Invoke passes through this check too.
    if (!Type().ResolveMethod(method, Boxed::Kind::Null, false)) {
        Log::Error("Trying to Invoke method: " + Type().name + "." + std::string(method) + " couldn't be called.");
        return;
    }
    World::Current().scheduler().AddInvoke(this, std::string(method), delay, repeatRate);
}

void Component::CancelInvoke() {
    if (World* w = World::CurrentOrNull()) w->scheduler().CancelInvokes(this, nullptr);
}

void Component::CancelInvoke(std::string_view method) {
    std::string m(method);
    if (World* w = World::CurrentOrNull()) w->scheduler().CancelInvokes(this, &m);
}

bool Component::IsInvoking() const {
    World* w = World::CurrentOrNull();
    return w && w->scheduler().IsInvoking(this, nullptr);
}

bool Component::IsInvoking(std::string_view method) const {
    std::string m(method);
    World* w = World::CurrentOrNull();
    return w && w->scheduler().IsInvoking(this, &m);
}

// Components are tried in the order they are held, this one included, so with several matches the
// earliest wins. Those marked for destruction are still in the list and have to be skipped.
Component* Component::FirstOnObject(bool (*match)(const Component&)) const {
    for (auto& c : object_->components())
        if (!c->isDestroying() && match(*c)) return c.get();
    return nullptr;
}

Component* Component::FirstInChildren(bool (*match)(const Component&), bool includeInactive) const {
    Component* found = nullptr;
    if (!includeInactive && !object_->activeInHierarchy()) return nullptr;
    object_->ForEachInTree(
        [&](Object& o) {
            // Returning from the lambda doesn't end the walk; once a match is found, the remaining
            // objects are visited without effect, which keeps the first match.
            if (found) return;
            for (auto& c : o.components())
                if (!c->isDestroying() && match(*c)) {
                    found = c.get();
                    return;
                }
        },
        includeInactive);
    return found;
}

const TypeInfo& Component::Type() const { return reflect::Of(*this); }

// Gives, for example, "Level/Door (CameraRig)", with "?" for the object while the component isn't
// attached.
std::string Component::DebugPath() const {
    return (object_ ? object_->DebugPath() : std::string("?")) + " (" + Type().name + ")";
}

}  // namespace engine
