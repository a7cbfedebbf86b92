#include "engine/core/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component* BindingComponent(const Binding& b) {
    Object* o = b.target.Get();
    if (!o) return nullptr;
    const TypeInfo* type = reflect::Find(b.component);
    if (!type) return nullptr;
    int seen = 0;
    for (auto& c : o->components()) {
        if (c->isDestroying() || !type->isInstance || !type->isInstance(*c)) continue;
        if (++seen == b.componentIndex) return c.get();
    }
    return nullptr;
}

namespace {
// Scene data can bind an event to something that raises it again (a toggle setting itself).
// Past the depth limit the whole chain is cut: one error line, and every further call of that
// chain is skipped until its outermost call returns, so no branching cycle can run on either.
struct BindingDepth {
    int depth = 0;
    bool cut = false;
};
thread_local BindingDepth bindingDepth;

struct EnterBinding {
    EnterBinding() { ++bindingDepth.depth; }
    ~EnterBinding() {
        if (--bindingDepth.depth == 0) bindingDepth.cut = false;
    }
};
}  // namespace

void InvokeBinding(const Binding& b, const Boxed* dynamicArg) {
    if (bindingDepth.cut) return;
    if (bindingDepth.depth >= kMaxBindingDepth) {
        bindingDepth.cut = true;
        Log::Error(b.where + ": scene event calls nest deeper than " + std::to_string(kMaxBindingDepth) + " (a binding cycle?); " +
                   b.component + "." + b.method + " skipped");
        return;
    }
    EnterBinding enter;
    const TypeInfo* type = reflect::Find(b.component);
    if (!type) {
        Log::Error(b.where + ": binding names an unknown component type \"" + b.component + "\"");
        return;
    }
    Boxed arg;
    bool hasArg = b.arg != Binding::Arg::None;
    if (b.arg == Binding::Arg::Constant) arg = b.constant;
    else if (b.arg == Binding::Arg::Dynamic && dynamicArg) arg = *dynamicArg;

    const MethodInfo* m = type->ResolveMethod(b.method, arg.kind(), hasArg);
    if (m && m->isStatic) {
        World::Guard(nullptr, b.method.c_str(), [&] { m->call(nullptr, arg); });
        return;
    }
    if (!b.target) return;  // the target object is gone: skipped
    Component* c = BindingComponent(b);
    if (!c) {
        Log::Warning(b.where + ": " + b.target->DebugPath() + " has no " + b.component + " for " + b.method);
        return;
    }
    if (m) {
        World::Guard(c, b.method.c_str(), [&] { m->call(c, arg); });
        return;
    }
    if (const FieldInfo* f = type->FindField(b.method); f && f->set) {
        if (!f->set(c, arg)) Log::Error(b.where + ": " + type->name + "." + b.method + " cannot take " + arg.ToJson());
        return;
    }
    Log::Error(b.where + ": " + type->name + " has no method or field \"" + b.method + "\" that takes " +
               (hasArg ? arg.ToJson() : std::string("no argument")));
}

}  // namespace engine
