#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

namespace QZGameBase {

// "QZGameBase::GameLoop": a type's name with its namespaces.
inline std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// A component of which one instance serves the whole game: the one found in the loaded scenes,
// or else one made on an object of its own that survives scene loads. Derive as
// `class Foo : public Singleton<Foo>`.
template <class T>
class Singleton : public engine::Component {
public:
    // Null once the application is quitting, so nothing is made while everything goes.
    static T* Instance() {
        State& s = Statics();
        if (s.applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        if (!s.instance) s.instance = engine::Object::FindObjectOfType<T>();
        if (!s.instance) {
            engine::Object* holder = engine::Object::Create("(singleton) " + FullTypeName(typeid(T)));
            s.instance = holder->AddComponent<T>();
            engine::Object::DontDestroyOnLoad(holder);
        }
        return s.instance.Get();
    }

    void OnApplicationQuit() override { Statics().applicationIsQuitting = true; }

private:
    struct State {
        engine::Ref<T> instance;
        std::recursive_mutex lock;  // Instance may be asked again from T's own wake
        bool applicationIsQuitting = false;
    };
    static State& Statics() {
        static State state;
        [[maybe_unused]] static const bool reset = engine::ProcessStatics::Register([] {
            state.instance = nullptr;
            state.applicationIsQuitting = false;
        });
        return state;
    }
};

}  // namespace QZGameBase
