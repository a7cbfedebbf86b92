/*
 * Keeps the registry of reflected types and enums, and reads JSON values into fields with its
 * help. Registration calls Declare, which files a TypeInfo under its name and its C++ type; the
 * first lookup through Find or AllTypes then runs the deferred build that fills in fields, methods
 * and base. Queries on a TypeInfo walk from the type up through its bases, looking each base up in
 * the registry. The JSON readers report bad input through LoadContext::Fail, which does not
 * return, and pass along a pointer to the offending value.
 */
#include "engine/core/Reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
struct Registry {
    // Owns the registered types. byType points at the same objects, which stay put when either map
    // rehashes because they are held by unique_ptr.
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Default descriptions made by Of, kept apart so that Find and AllTypes do not report them.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> unreflected;
    std::unordered_map<std::type_index, EnumInfo> enums;
};
Registry& Reg() {
    static Registry r;
    return r;
}
// A registered type as its lookups see it: filled in whole.
TypeInfo* Ready(TypeInfo* info) {
    // The hook is cleared before it runs, so a lookup of the same type from inside its own build
    // returns the partly filled entry instead of building again without end.
    if (info && info->deferredBuild) std::exchange(info->deferredBuild, nullptr)(*info, info->deferredArg);
    return info;
}
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && d ? d.get() : name;
    // Keeps what follows the last scope separator: "engine::Transform" becomes "Transform".
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}
}  // namespace

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
        case ArgKind::Component: return "a component";
        case ArgKind::Enum: return "an enum";
        case ArgKind::Any: return "any value";
    }
    return "?";
}

std::optional<int> EnumInfo::ValueOf(std::string_view member) const {
    for (auto& [n, v] : members)
        if (n == member) return v;
    return std::nullopt;
}

std::string EnumInfo::NameOf(int value) const {
    // When two members share a value, the one listed first gives the name.
    for (auto& [n, v] : members)
        if (v == value) return n;
    return {};
}

// Null both when no base was declared and when the declared base is not registered; either way the
// walks below end there.
const TypeInfo* TypeInfo::base() const { return baseType ? reflect::Find(*baseType) : nullptr; }

// A field of the derived type hides a base field of the same name. The result points into the
// type's field vector, so it holds only while no field is added there.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the derived-to-base walk round: for C deriving from B deriving
    // from A, the chain ends up as A, B, C.
    for (const TypeInfo* t = this; t; t = t->base()) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (auto* t : chain)
        for (auto& f : t->fields) out.push_back(&f);
    return out;
}

// Methods of the most derived type come first, an order ResolveMethod relies on to settle ties.
std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view method) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& m : t->methods)
            if (m.name == method) out.push_back(&m);
    return out;
}

namespace {
// How well a method parameter takes a value of that kind (0: not at all).
int Fit(ArgKind param, Boxed::Kind arg) {
    switch (arg) {
        case Boxed::Kind::Int:
            return param == ArgKind::Int ? 3 : param == ArgKind::Enum ? 3 : param == ArgKind::Float ? 2 : param == ArgKind::Any ? 1 : 0;
        case Boxed::Kind::Float: return param == ArgKind::Float ? 3 : param == ArgKind::Any ? 1 : 0;
        case Boxed::Kind::Bool: return param == ArgKind::Bool ? 3 : param == ArgKind::Any ? 1 : 0;
        case Boxed::Kind::String: return param == ArgKind::String ? 3 : param == ArgKind::Any ? 1 : 0;
        case Boxed::Kind::Entity:
        case Boxed::Kind::Null:
            return param == ArgKind::Object || param == ArgKind::Component ? 3 : param == ArgKind::Any ? 1 : 0;
    }
    return 0;
}
}  // namespace

const MethodInfo* TypeInfo::ResolveMethod(std::string_view method, Boxed::Kind arg, bool hasArg) const {
    const MethodInfo* best = nullptr;
    int bestFit = 0;
    for (const MethodInfo* m : FindMethods(method)) {
        int fit = !hasArg ? (m->arg == ArgKind::None ? 3 : 0) : Fit(m->arg, arg);
        // Strictly greater, so of equal fits the first one found wins, which is the most derived.
        // Starting from 0 also keeps out methods that do not fit. With an int argument and
        // overloads taking float and int, the fits are 2 and 3, so the int overload is chosen in
        // whichever order they were registered.
        if (fit > bestFit) {
            best = m;
            bestFit = fit;
        }
    }
    return best;
}

bool TypeInfo::IsOptional(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->optionalRefs)
            if (f == field) return true;
    return false;
}

// Comparing addresses is enough because a registered type has a single TypeInfo. A type counts as
// being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

namespace reflect {

TypeInfo& Declare(const std::string& name, std::type_index type, bool& isNew) {
    auto& r = Reg();
    // Registering a C++ type again, even under another name, returns the first entry. RegisterType
    // fills an entry only when isNew is true, so the first registration stays as it was.
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        isNew = false;
        return *it->second;
    }
    if (r.byName.count(name)) {
        // Two types under one name would make scene files ambiguous; keep the first.
        Log::Error("reflection: a second type is registered as \"" + name + "\"; it is ignored");
        isNew = false;
        // The refused type gets a shared throwaway entry that is in neither map and is wiped on
        // each clash. Find by that type therefore returns null, and Of falls back to a default
        // description.
        static TypeInfo scratch;
        scratch = TypeInfo{};
        return scratch;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    r.byName[name] = std::move(info);
    r.byType[type] = raw;
    isNew = true;
    return *raw;
}

const TypeInfo* Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : Ready(it->second.get());
}

const TypeInfo* Find(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : Ready(it->second);
}

const TypeInfo& Of(const Component& c) {
    // Component is polymorphic, so typeid yields the object's most derived type, not the type of
    // the reference.
    std::type_index t(typeid(c));
    if (const TypeInfo* info = Find(t)) return *info;
    // Created once per type and then kept, so the returned reference stays valid and later calls
    // give the same description.
    auto& slot = Reg().unreflected[t];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = Demangle(typeid(c).name());
        slot->type = t;
        slot->isComponent = true;
        // Every object has a Transform and it has no per-frame moments nor IK: keep it out of the passes.
        if (t == std::type_index(typeid(Transform))) slot->hasFixedUpdate = slot->hasUpdate = slot->hasLateUpdate = slot->hasAnimatorIK = false;
    }
    return *slot;
}

// emplace keeps an existing entry, so a second declaration for the same enum type has no effect.
void DeclareEnum(EnumInfo info, std::type_index type) { Reg().enums.emplace(type, std::move(info)); }

const EnumInfo* FindEnum(std::type_index type) {
    auto& e = Reg().enums;
    auto it = e.find(type);
    return it == e.end() ? nullptr : &it->second;
}

// Forces the deferred build of every registered type. The order is that of the hash map, so a
// caller that needs a stable order has to sort.
std::vector<const TypeInfo*> AllTypes() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Reg().byName) out.push_back(Ready(t.get()));
    return out;
}

}  // namespace reflect

std::string JsonChild(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    // JSON Pointer escaping. Going character by character keeps the tildes written here from being
    // escaped again: key "a/b~c" under "/x" gives "/x/a~1b~0c".
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
    return out;
}

std::string JsonChild(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

namespace detail {

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

std::optional<float> JsonFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    // Checked while still a double, because converting a value beyond the float range is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

float ReadFloat(const Json& j, const std::string& ptr, LoadContext& ctx) {
    // Tested apart from the range so that the two mistakes get different messages. As Fail does
    // not return, v holds a value where it is dereferenced.
    if (!j.is_number()) ctx.Fail(ptr, "expected a number, found " + JsonTypeName(j));
    auto v = JsonFloat(j);
    if (!v) ctx.Fail(ptr, "number out of range");
    return *v;
}

template <int N>
glm::vec<N, float> ReadVec(const Json& j, const std::string& ptr, LoadContext& ctx) {
    static const char* names[] = {"x", "y", "z", "w"};
    // Components that an object form leaves out stay 0: {"y": 2} read as three components gives
    // (0, 2, 0). A list, by contrast, must have exactly N entries.
    glm::vec<N, float> v(0.0f);
    if (j.is_array()) {
        if (j.size() != static_cast<size_t>(N))
            ctx.Fail(ptr, "expected a list of " + std::to_string(N) + " numbers, found " + std::to_string(j.size()));
        for (int i = 0; i < N; ++i) v[i] = ReadFloat(j[static_cast<size_t>(i)], JsonChild(ptr, static_cast<size_t>(i)), ctx);
    } else if (j.is_object()) {
        for (auto& [k, val] : j.items()) {
            int idx = -1;
            // Only the first N names are tried, so "z" is refused for a two-component vector.
            for (int i = 0; i < N; ++i)
                if (k == names[i]) idx = i;
            if (idx < 0) ctx.Fail(JsonChild(ptr, k), "unknown vector component \"" + k + "\"");
            v[idx] = ReadFloat(val, JsonChild(ptr, k), ctx);
        }
    } else {
        ctx.Fail(ptr, "expected a list of " + std::to_string(N) + " numbers, found " + JsonTypeName(j));
    }
    return v;
}
// The template's body is only in this source file, so each size used elsewhere has to be
// instantiated here.
template glm::vec<2, float> ReadVec<2>(const Json&, const std::string&, LoadContext&);
template glm::vec<3, float> ReadVec<3>(const Json&, const std::string&, LoadContext&);
template glm::vec<4, float> ReadVec<4>(const Json&, const std::string&, LoadContext&);

glm::quat ReadRotation(const Json& j, const std::string& ptr, LoadContext& ctx) {
    // Euler angles in degrees, as designers write them.
    return EulerToQuat(ReadVec<3>(j, ptr, ctx));
}

Color ReadColor(const Json& j, const std::string& ptr, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Reads two hex digits starting at `at` and scales them to 0..1: "80" is 8 * 16 + 0 = 128,
        // giving about 0.502.
        auto hex = [&](size_t at) {
            int v = 0;
            for (size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                v = v * 16 + d;
            }
            return static_cast<float>(v) / 255.0f;
        };
        // The length must be checked before hex runs, since it indexes the string without a bounds
        // check.
        if (s.size() != 7 && s.size() != 9) ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        if (s[0] != '#') ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    // Numbers in a list are stored as given, neither divided by 255 nor clamped to 0..1. Alpha is
    // 1 when left out, as in the string form.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        Color c;
        c.r = ReadFloat(j[0], JsonChild(ptr, size_t{0}), ctx);
        c.g = ReadFloat(j[1], JsonChild(ptr, size_t{1}), ctx);
        c.b = ReadFloat(j[2], JsonChild(ptr, size_t{2}), ctx);
        c.a = j.size() == 4 ? ReadFloat(j[3], JsonChild(ptr, size_t{3}), ctx) : 1.0f;
        return c;
    }
    ctx.Fail(ptr, "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    return Color{};
}

// Driven by the keys in the data, so fields that are not mentioned keep the values they already
// had, while an unknown key fails. Values are stored as they are read, so a failure part way
// leaves the earlier ones set. Each reader casts `self` to the type that declared the field, so a
// base class must start at the same address as the record.
void ReadRecord(const TypeInfo& info, void* self, const Json& j, const std::string& ptr, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(ptr, "expected an object (" + info.name + "), found " + JsonTypeName(j));
    for (auto& [k, v] : j.items()) {
        const FieldInfo* f = info.FindField(k);
        if (!f) ctx.Fail(JsonChild(ptr, k), "unknown field \"" + k + "\" of " + info.name);
        f->read(self, v, JsonChild(ptr, k), ctx);
    }
}

}  // namespace detail
}  // namespace engine
