#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Palvane {

// A type known to the framework by name: what it implements and how to make one.
struct ReflectedType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    // One factory per base (and the type itself), each returning the new object as that base.
    std::map<std::type_index, std::function<std::shared_ptr<void>()>> creators;

    bool Implements(std::type_index base) const { return creators.count(base) > 0; }
};

// The framework's explicit type registry: each implementation registers itself once with the
// interfaces it implements, so "every type implementing I" and "create a T by name" work
// without scanning anything at run time.
class ReflectionUtility {
public:
    ReflectionUtility() = delete;

    // Registers T, default-constructible, under `name` as an implementation of each of Bases.
    // Returns true so it can initialise a namespace-scope constant:
    //   const bool registered = ReflectionUtility::RegisterType<MyClient, IClient>("MyClient");
    template <class T, class... Bases>
    static bool RegisterType(std::string name) {
        ReflectedType t;
        t.name = std::move(name);
        t.type = std::type_index(typeid(T));
        t.creators[t.type] = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        (AddCreator<T, Bases>(t), ...);
        return Add(std::move(t));
    }

    // Concrete registered types implementing Base, in registration order.
    template <class Base>
    static std::vector<const ReflectedType*> GetInheritingTypes() {
        return TypesImplementing(std::type_index(typeid(Base)));
    }

    static const ReflectedType* FindType(std::string_view name);

    // A new instance as Base; null for a null type or one that is not a Base.
    template <class Base>
    static std::shared_ptr<Base> CreateInstance(const ReflectedType* type) {
        if (!type) return nullptr;
        auto it = type->creators.find(std::type_index(typeid(Base)));
        if (it == type->creators.end()) return nullptr;
        return std::static_pointer_cast<Base>(it->second());
    }
    template <class Base>
    static std::shared_ptr<Base> CreateInstance(std::string_view name) {
        return CreateInstance<Base>(FindType(name));
    }

private:
    template <class T, class B>
    static void AddCreator(ReflectedType& t) {
        static_assert(std::is_base_of_v<B, T>, "a registered type must derive from each base it names");
        t.creators[std::type_index(typeid(B))] = [] {
            std::shared_ptr<B> asBase = std::make_shared<T>();
            return std::static_pointer_cast<void>(asBase);
        };
    }
    static bool Add(ReflectedType type);
    static std::vector<const ReflectedType*> TypesImplementing(std::type_index base);
};

}  // namespace Palvane
