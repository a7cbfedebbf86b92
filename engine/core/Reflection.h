#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Color.h"
#include "engine/core/Macros.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class Component;
using Json = nlohmann::ordered_json;

// What a reference field or argument accepts: an object, or a component of a type.
struct RefTarget {
    bool wantsObject = false;
    std::string typeName;                // for messages
    std::function<Entity*(Object&)> pick;  // the component of the wanted type on an object
};

struct Binding;

// Reading a field from a data file. The scene loader implements it: it knows where each value
// stands in the file and resolves references once every object exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    [[noreturn]] virtual void Fail(const std::string& pointer, const std::string& message) = 0;
    virtual void Reference(const Json& value, const std::string& pointer, const RefTarget& target,
                           std::function<void(Entity*)> assign) = 0;
    // A scene-event binding; `dynamicArg` is the kind of the event's own argument (Null if none).
    virtual void ReadBinding(const Json& value, const std::string& pointer, Binding& out, Boxed::Kind dynamicArg) = 0;
    // Keeps a value that names a prefab (checked to exist) and returns its path as written.
    virtual std::string Prefab(const Json& value, const std::string& pointer) = 0;
};

// Reads one field kind from JSON, and (for bindings that set fields) from a Boxed value.
template <class F, class Enable = void>
struct FieldCodec;

// The kind a method parameter or field takes from a binding.
enum class ArgKind { None, Int, Float, Bool, String, Object, Component, Enum, Any };
const char* ArgKindName(ArgKind k);

struct FieldInfo {
    std::string name;
    bool isReference = false;
    std::function<void(void* self, const Json&, const std::string& pointer, LoadContext&)> read;
    std::function<bool(void* self, const Boxed&)> set;  // null when not settable from a binding
    std::function<bool(void* self)> isEmptyReference;  // for required-reference checks
    std::function<Entity*(void* self)> referenced;     // a reference's target now; null when empty or gone
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isStatic = false;
    std::function<void(Component*, const Boxed&)> call;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;
    std::optional<int> ValueOf(std::string_view member) const;
    std::string NameOf(int value) const;  // empty when undefined
};

// A reflected type: a component (with a factory when it can be created) or a plain record.
struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::optional<std::type_index> baseType;
    std::function<Component*(Object&)> add;          // components only
    std::function<bool(const Component&)> isInstance;  // components only
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::string> optionalRefs;
    int executionOrder = 0;
    bool isComponent = false;
    // Whether the type may have its own per-frame moments; the frame passes skip those it lacks.
    // True unless known otherwise (types without a reflection block, private overrides).
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool hasAnimatorIK = true;  // the animator's IK pass calls only types that may have one
    // Fields, methods, base and order are filled at the type's first lookup, not at registration:
    // a run meets few of the registered types, and filling them all cost every start milliseconds.
    void (*deferredBuild)(TypeInfo&, void (*)()) = nullptr;
    void (*deferredArg)() = nullptr;

    const TypeInfo* base() const;
    const FieldInfo* FindField(std::string_view field) const;  // own, then base's
    std::vector<const MethodInfo*> FindMethods(std::string_view method) const;
    // The method a binding with that argument calls (overloads resolved by the argument's kind).
    const MethodInfo* ResolveMethod(std::string_view method, Boxed::Kind arg, bool hasArg) const;
    bool IsOptional(std::string_view field) const;
    bool IsA(const TypeInfo& other) const;
    // Fields in declaration order, base first.
    std::vector<const FieldInfo*> AllFields() const;
};

namespace reflect {
TypeInfo& Declare(const std::string& name, std::type_index type, bool& isNew);
const TypeInfo* Find(std::string_view name);
const TypeInfo* Find(std::type_index type);
const TypeInfo& Of(const Component& c);  // a default description for unreflected types
void DeclareEnum(EnumInfo info, std::type_index type);
const EnumInfo* FindEnum(std::type_index type);
std::vector<const TypeInfo*> AllTypes();
}  // namespace reflect

template <class E>
const EnumInfo* EnumOf() {
    return reflect::FindEnum(std::type_index(typeid(E)));
}

// ---- argument kinds of method parameters ----
namespace detail {
template <class P>
struct ParamKind {
    using D = std::remove_cvref_t<P>;
    static constexpr ArgKind value = [] {
        if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
        else if constexpr (std::is_enum_v<D>) return ArgKind::Enum;
        else if constexpr (std::is_integral_v<D>) return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
        else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
        else if constexpr (std::is_same_v<D, Boxed>) return ArgKind::Any;
        else if constexpr (std::is_same_v<D, Object*> || std::is_same_v<D, Ref<Object>>) return ArgKind::Object;
        else if constexpr (std::is_pointer_v<D>) return ArgKind::Component;
        else return ArgKind::Component;  // Ref<T> of a component type
    }();
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class P>
std::remove_cvref_t<P> Unbox(const Boxed& b) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) return b.AsBool();
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(b.AsInt());
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(b.IsFloat() ? static_cast<int>(b.AsFloat()) : b.AsInt());
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(b.AsFloat());
    else if constexpr (std::is_same_v<D, std::string>) return b.AsString();
    else if constexpr (std::is_same_v<D, Boxed>) return b;
    else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(b.AsEntity());
    else if constexpr (IsRef<D>::value) return D(dynamic_cast<typename IsRef<D>::Target*>(b.AsEntity()));
    else static_assert(sizeof(D) == 0, "parameter type cannot come from a binding");
}
}  // namespace detail

// ---- codecs ----
namespace detail {
std::string JsonTypeName(const Json& j);

// A JSON number as an integer of type I, or nothing when it is not whole or does not fit.
template <class I>
std::optional<I> JsonInteger(const Json& j) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        return static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        } else {
            if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max())) return std::nullopt;
        }
        return static_cast<I>(v);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Compared as doubles, so 1e15 or 1e300 are refused before any conversion could overflow.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(L::min()) || d > static_cast<double>(L::max()))
            return std::nullopt;
        return static_cast<I>(d);
    }
    return std::nullopt;
}
// A JSON number as a finite float, or nothing when it lies beyond the float range.
std::optional<float> JsonFloat(const Json& j);
}

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_same_v<F, std::string>>> {
    static void Read(F& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!j.is_boolean()) ctx.Fail(ptr, "expected true or false, found " + detail::JsonTypeName(j));
            f = j.get<bool>();
        } else if constexpr (std::is_integral_v<F>) {
            if (!j.is_number()) ctx.Fail(ptr, "expected an integer, found " + detail::JsonTypeName(j));
            auto v = detail::JsonInteger<F>(j);
            if (!v) ctx.Fail(ptr, "expected a whole number from " + std::to_string(std::numeric_limits<F>::min()) + " to " +
                                      std::to_string(std::numeric_limits<F>::max()));
            f = *v;
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!j.is_number()) ctx.Fail(ptr, "expected a number, found " + detail::JsonTypeName(j));
            auto v = detail::JsonFloat(j);
            if (!v) ctx.Fail(ptr, "number out of range");
            f = static_cast<F>(*v);
        } else {
            if (!j.is_string()) ctx.Fail(ptr, "expected a string, found " + detail::JsonTypeName(j));
            f = j.get<std::string>();
        }
    }
    static bool Set(F& f, const Boxed& b) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!b.IsBool()) return false;
        } else if constexpr (std::is_integral_v<F>) {
            if (!b.IsInt()) return false;
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!b.IsInt() && !b.IsFloat()) return false;
        } else {
            if (!b.IsString()) return false;
        }
        f = detail::Unbox<F>(b);
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        const EnumInfo* info = EnumOf<E>();
        if (j.is_number_integer()) {
            auto v = detail::JsonInteger<int>(j);
            if (!v) ctx.Fail(ptr, "number out of range");
            f = static_cast<E>(*v);
        } else if (j.is_string() && info) {
            auto v = info->ValueOf(j.get<std::string>());
            if (!v) ctx.Fail(ptr, "\"" + j.get<std::string>() + "\" is not a member of " + info->name);
            f = static_cast<E>(*v);
        } else {
            ctx.Fail(ptr, std::string("expected ") + (info ? "a member name or number of " + info->name : "a number") +
                              ", found " + detail::JsonTypeName(j));
        }
    }
    static bool Set(E& f, const Boxed& b) {
        if (!b.IsInt()) return false;
        f = static_cast<E>(b.AsInt());
        return true;
    }
};

namespace detail {
float ReadFloat(const Json& j, const std::string& ptr, LoadContext& ctx);
template <int N>
glm::vec<N, float> ReadVec(const Json& j, const std::string& ptr, LoadContext& ctx);
glm::quat ReadRotation(const Json& j, const std::string& ptr, LoadContext& ctx);
Color ReadColor(const Json& j, const std::string& ptr, LoadContext& ctx);
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float>> {
    static void Read(glm::vec<N, float>& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        f = detail::ReadVec<N>(j, ptr, ctx);
    }
};
template <>
struct FieldCodec<glm::quat> {
    static void Read(glm::quat& f, const Json& j, const std::string& ptr, LoadContext& ctx) { f = detail::ReadRotation(j, ptr, ctx); }
};
template <>
struct FieldCodec<Color> {
    static void Read(Color& f, const Json& j, const std::string& ptr, LoadContext& ctx) { f = detail::ReadColor(j, ptr, ctx); }
};

std::string JsonChild(const std::string& pointer, std::string_view key);
std::string JsonChild(const std::string& pointer, size_t index);

template <class X>
struct FieldCodec<std::vector<X>> {
    static void Read(std::vector<X>& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(ptr, "expected a list, found " + detail::JsonTypeName(j));
        f.clear();
        f.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (detail::IsRef<X>::value) {
                FieldCodec<X>::ReadInto(f, i, j[i], JsonChild(ptr, i), ctx);
            } else {
                FieldCodec<X>::Read(f[i], j[i], JsonChild(ptr, i), ctx);
            }
        }
    }
};

// Defined with Object, so reflecting a type needs only this header.
Component* AttachNew(Object& o, std::unique_ptr<Component> c);
Entity* FirstComponentWhere(Object& o, bool (*match)(const Component&));

template <class T>
RefTarget RefTargetFor() {
    RefTarget t;
    if constexpr (std::is_same_v<T, Object>) {
        t.wantsObject = true;
        t.typeName = "Object";
    } else {
        t.typeName = typeid(T).name();
        if (const TypeInfo* info = reflect::Find(std::type_index(typeid(T)))) t.typeName = info->name;
        t.pick = [](Object& o) -> Entity* {
            return FirstComponentWhere(o, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        };
    }
    return t;
}

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        f = nullptr;
        if (j.is_null()) return;
        ctx.Reference(j, ptr, RefTargetFor<T>(), [&f](Entity* e) { f = Ref<T>(static_cast<T*>(e)); });
    }
    // List elements: the vector does not move after it is sized, so index into it.
    static void ReadInto(std::vector<Ref<T>>& list, size_t i, const Json& j, const std::string& ptr, LoadContext& ctx) {
        list[i] = nullptr;
        if (j.is_null()) return;
        ctx.Reference(j, ptr, RefTargetFor<T>(), [&list, i](Entity* e) { list[i] = Ref<T>(static_cast<T*>(e)); });
    }
    static bool Set(Ref<T>& f, const Boxed& b) {
        if (b.IsNull()) {
            f = nullptr;
            return true;
        }
        if (!b.IsEntity()) return false;
        T* t = dynamic_cast<T*>(b.AsEntity());
        if (!t) return false;
        f = t;
        return true;
    }
};

// A reference to a prefab file, instantiated at run time.
struct PrefabRef {
    std::string path;  // as written, relative to scenes/prefabs/
    bool empty() const { return path.empty(); }
};
template <>
struct FieldCodec<PrefabRef> {
    static void Read(PrefabRef& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        f.path = j.is_null() ? std::string() : ctx.Prefab(j, ptr);
    }
};

// Plain records (list entries, nested settings) read field by field.
namespace detail {
void ReadRecord(const TypeInfo& info, void* self, const Json& j, const std::string& ptr, LoadContext& ctx);
}
template <class R>
struct FieldCodec<R, std::enable_if_t<std::is_class_v<R> && !std::is_same_v<R, std::string> && requires { typename R::IsReflectedRecord; }>> {
    static void Read(R& f, const Json& j, const std::string& ptr, LoadContext& ctx) {
        const TypeInfo* info = reflect::Find(std::type_index(typeid(R)));
        if (!info) ctx.Fail(ptr, "record type is not reflected");
        detail::ReadRecord(*info, &f, j, ptr, ctx);
    }
};

template <class F>
concept HasSet = requires(F& f, const Boxed& b) { FieldCodec<F>::Set(f, b); };

// ---- registration ----
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C>
    TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo fi;
        fi.name = name;
        fi.read = [member](void* self, const Json& j, const std::string& ptr, LoadContext& ctx) {
            FieldCodec<F>::Read(static_cast<T*>(self)->*member, j, ptr, ctx);
        };
        if constexpr (HasSet<F>) {
            fi.set = [member](void* self, const Boxed& b) { return FieldCodec<F>::Set(static_cast<T*>(self)->*member, b); };
        }
        if constexpr (detail::IsRef<F>::value) {
            fi.isReference = true;
            fi.isEmptyReference = [member](void* self) { return !(static_cast<T*>(self)->*member).IsSet(); };
            fi.referenced = [member](void* self) -> Entity* { return (static_cast<T*>(self)->*member).Get(); };
        }
        info_.fields.push_back(std::move(fi));
        return *this;
    }

    template <class R, class C, class... P>
    TypeBuilder& Method(const char* name, R (C::*m)(P...)) {
        static_assert(sizeof...(P) <= 1, "a bound method takes at most one argument");
        MethodInfo mi;
        mi.name = name;
        if constexpr (sizeof...(P) == 0) {
            mi.call = [m](Component* c, const Boxed&) { (static_cast<T*>(c)->*m)(); };
        } else {
            mi.arg = detail::ParamKind<P...>::value;
            mi.call = [m](Component* c, const Boxed& b) { (static_cast<T*>(c)->*m)(detail::Unbox<P...>(b)); };
        }
        info_.methods.push_back(std::move(mi));
        return *this;
    }
    template <class R, class C, class... P>
    TypeBuilder& Method(const char* name, R (C::*m)(P...) const) {
        return Method(name, reinterpret_cast<R (C::*)(P...)>(m));
    }
    template <class R, class... P>
    TypeBuilder& Method(const char* name, R (*f)(P...)) {
        static_assert(sizeof...(P) <= 1, "a bound method takes at most one argument");
        MethodInfo mi;
        mi.name = name;
        mi.isStatic = true;
        if constexpr (sizeof...(P) == 0) {
            mi.call = [f](Component*, const Boxed&) { f(); };
        } else {
            mi.arg = detail::ParamKind<P...>::value;
            mi.call = [f](Component*, const Boxed& b) { f(detail::Unbox<P...>(b)); };
        }
        info_.methods.push_back(std::move(mi));
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = std::type_index(typeid(B));
        return *this;
    }
    TypeBuilder& Order(int order) {
        info_.executionOrder = order;
        return *this;
    }
    TypeBuilder& Optional(const char* field) {
        info_.optionalRefs.emplace_back(field);
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {
// Only a moment found, accessibly, as Component's own is known not to be overridden.
template <class T>
concept InheritsFixedUpdate = requires {
    { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsAnimatorIK = requires {
    { &T::OnAnimatorIK } -> std::same_as<void (Component::*)(int)>;
};
}  // namespace detail

template <class T>
bool RegisterType(const char* name, void (*build)(TypeBuilder<T>&)) {
    bool isNew = false;
    TypeInfo& info = reflect::Declare(name, std::type_index(typeid(T)), isNew);
    if (!isNew) return true;
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info.hasFixedUpdate = !detail::InheritsFixedUpdate<T>;
        info.hasUpdate = !detail::InheritsUpdate<T>;
        info.hasLateUpdate = !detail::InheritsLateUpdate<T>;
        info.hasAnimatorIK = !detail::InheritsAnimatorIK<T>;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.add = [](Object& o) -> Component* { return AttachNew(o, std::make_unique<T>()); };
        }
    }
    info.deferredBuild = [](TypeInfo& target, void (*erased)()) {
        TypeBuilder<T> b(target);
        reinterpret_cast<void (*)(TypeBuilder<T>&)>(erased)(b);
    };
    info.deferredArg = reinterpret_cast<void (*)()>(build);
    return true;
}


template <class E>
bool RegisterEnum(const char* name, std::vector<std::pair<std::string, int>> members) {
    EnumInfo info;
    info.name = name;
    info.members = std::move(members);
    reflect::DeclareEnum(std::move(info), std::type_index(typeid(E)));
    return true;
}

}  // namespace engine

// REFLECT(Type, FIELDS(a, b), METHODS(F, G), BASE(Parent), ORDER(-10), OPTIONAL(a))
#define REFLECT(Type, ...)                                                                                  \
    namespace {                                                                                             \
    [[maybe_unused]] const bool MIA_CONCAT(miaReflect_, __COUNTER__) =                                      \
        ::engine::RegisterType<Type>(#Type, [](::engine::TypeBuilder<Type>& b) {                            \
            using Self = Type;                                                                              \
            (void)sizeof(Self);                                                                             \
            (void)b; /* a type may register no fields or methods */                                         \
            MIA_FOR_EACH(MIA_REFLECT_SECTION, __VA_ARGS__)                                                  \
        });                                                                                                 \
    }
#define MIA_REFLECT_SECTION(section) b section;
#define FIELDS(...) MIA_FOR_EACH(MIA_REFLECT_FIELD, __VA_ARGS__)
#define MIA_REFLECT_FIELD(f) .Field(#f, &Self::f)
#define METHODS(...) MIA_FOR_EACH(MIA_REFLECT_METHOD, __VA_ARGS__)
#define MIA_REFLECT_METHOD(m) .Method(#m, &Self::m)
// An overloaded method: METHOD_AS(Name, void (Self::*)(int))
#define METHOD_AS(m, Sig) .Method(#m, static_cast<Sig>(&Self::m))
#define BASE(B) .template Base<B>()
#define ORDER(n) .Order(n)
#define OPTIONAL(...) MIA_FOR_EACH(MIA_REFLECT_OPTIONAL, __VA_ARGS__)
#define MIA_REFLECT_OPTIONAL(f) .Optional(#f)
// A plain record: declare `using IsReflectedRecord = void;` in it, then REFLECT(Record, FIELDS(...)).

// REFLECT_ENUM(EventName, Undefined, TouchBegin, ...): member names for scene files and logs.
#define REFLECT_ENUM(Enum, ...)                                                                  \
    namespace {                                                                                  \
    [[maybe_unused]] const bool MIA_CONCAT(miaReflectEnum_, __COUNTER__) =                       \
        ::engine::RegisterEnum<Enum>(#Enum, [] {                                                 \
            using EnumAlias = Enum;                                                              \
            return std::vector<std::pair<std::string, int>>{                                     \
                MIA_FOR_EACH(MIA_REFLECT_ENUM_MEMBER, __VA_ARGS__)};                             \
        }());                                                                                    \
    }
#define MIA_REFLECT_ENUM_MEMBER(m) {#m, static_cast<int>(EnumAlias::m)},
