/*
 * Registers a few small components and an enum with the reflection macros, then checks what the
 * registry reports for them. A type is reached by name, by type index, through the list of all
 * types or from a live component, and each route has to lead to the same description of fields,
 * methods, base, order and factory. The four types whose names begin with Met are used by one test
 * alone, because the route of their first lookup is what it checks; looking one up elsewhere first
 * would take that away.
 */
#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/SceneEvent.h"

namespace coretest {
namespace {

using engine::Object;

// A base with the shared fields and methods, as LevelBase is to the levels.
class TestScriptBase : public engine::Component {
public:
    // Reached in two ways: NextStage increments it, and a binding that names the field assigns it
    // directly.
    int stage = 0;
    engine::Ref<Object> curtain;
    void NextStage() { ++stage; }
    // The pure virtual keeps this class from being instantiated, so its registration has no
    // factory, though its fields and methods are still described.
    virtual void Abstract() = 0;
};
class TestLevelScript : public TestScriptBase {
public:
    int stageCount = 1;
    // Listed under both FIELDS and OPTIONAL, whereas curtain is under FIELDS alone; IsOptional
    // must tell the two apart.
    engine::Ref<Object> optionalProp;
    void Abstract() override {}
};
class NeedsArgs : public engine::Component {
public:
    // With this as its one constructor the class cannot be built without arguments, so the
    // registry has no factory for it.
    explicit NeedsArgs(int) {}
};
class Unreflected : public engine::Component {};

// The values are 0, 3 and 4, since Stormy follows on from Rainy. The gap at 1 and 2 gives the name
// lookup a number without a member.
enum class Weather { Sunny, Rainy = 3, Stormy };

// A derived type lists its own members and names its base; the inherited ones are found through
// that link and must not be repeated here.
REFLECT(TestScriptBase, FIELDS(stage, curtain), METHODS(NextStage))
REFLECT(TestLevelScript, BASE(TestScriptBase), FIELDS(stageCount, optionalProp), OPTIONAL(optionalProp), ORDER(5))
REFLECT(NeedsArgs)
REFLECT_ENUM(Weather, Sunny, Rainy, Stormy)

// Types each first looked up one other way: a type's description is completed at its first lookup.
class MetByType : public engine::Component {
public:
    int a = 0;
    void Poke() {}
};
class MetInTheList : public engine::Component {
public:
    int b = 0;
};
class MetAsABase : public engine::Component {
public:
    int inherited = 0;
};
class MetThroughItsBase : public MetAsABase {
public:
    int own = 0;
};
// The orders -3 and 7 differ from the 0 of a type without ORDER, so a description completed
// without its order would show up in the test.
REFLECT(MetByType, FIELDS(a), METHODS(Poke), ORDER(-3))
REFLECT(MetInTheList, FIELDS(b))
REFLECT(MetAsABase, FIELDS(inherited), ORDER(7))
REFLECT(MetThroughItsBase, BASE(MetAsABase), FIELDS(own))

std::vector<std::string> Names(const std::vector<const engine::FieldInfo*>& fields) {
    // Keeps the order of the input, so comparing the result also checks the order of the fields.
    std::vector<std::string> out;
    for (auto* f : fields) out.push_back(f->name);
    return out;
}

using ReflectionTest = CoreTest;

TEST_F(ReflectionTest, ATypeIsFoundByNameAndCreatedByItsFactory) {
    const engine::TypeInfo* level = engine::reflect::Find("TestLevelScript");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isComponent);
    EXPECT_EQ(level->executionOrder, 5);
    Object* o = Object::Create("level");
    // The component comes back as a base pointer; the cast below proves that the factory built the
    // concrete class.
    engine::Component* c = o->AddComponent(*level);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<TestLevelScript*>(c), nullptr);
    EXPECT_EQ(&c->Type(), level);
    EXPECT_EQ(engine::reflect::Find(std::type_index(typeid(TestLevelScript))), level);
    EXPECT_EQ(engine::reflect::Find("NoSuchType"), nullptr);
}

TEST_F(ReflectionTest, ATypeWithoutAFactoryIsNotAddedByName) {
    for (const char* name : {"TestScriptBase", "NeedsArgs"}) {  // abstract; no default constructor
        SCOPED_TRACE(name);
        // A new capture for each type, so the count of 1 covers this type's error alone.
        LogCapture captured;
        const engine::TypeInfo* type = engine::reflect::Find(name);
        // The type itself is found; lacking a factory blocks creation, not lookup.
        ASSERT_NE(type, nullptr);
        Object* o = Object::Create("host");
        EXPECT_EQ(o->AddComponent(*type), nullptr);
        EXPECT_EQ(captured.Count(engine::LogLevel::Error, {name, "host"}), 1) << captured.All();
        EXPECT_EQ(o->components().size(), 1u) << "only its Transform";
    }
}

TEST_F(ReflectionTest, FieldsAndMethodsComeThroughTheBase) {
    const engine::TypeInfo& level = *engine::reflect::Find("TestLevelScript");
    // Base fields come first, then the type's own, each group in the order of its FIELDS list.
    EXPECT_EQ(Names(level.AllFields()), (std::vector<std::string>{"stage", "curtain", "stageCount", "optionalProp"}));
    ASSERT_NE(level.FindField("stage"), nullptr);
    EXPECT_TRUE(level.FindField("curtain")->isReference);
    EXPECT_FALSE(level.FindField("stage")->isReference);
    EXPECT_EQ(level.FindField("nope"), nullptr);
    EXPECT_TRUE(level.IsOptional("optionalProp"));
    EXPECT_FALSE(level.IsOptional("curtain"));
    EXPECT_TRUE(level.IsA(*engine::reflect::Find("TestScriptBase")));

    // A base's method is called on the derived component, by name and from a binding.
    TestLevelScript* script = Object::Create("level")->AddComponent<TestLevelScript>();
    script->Invoke("NextStage", 0.0f);
    world().Step();
    engine::Binding b;
    b.target = &script->gameObject();
    b.component = "TestLevelScript";
    b.method = "NextStage";
    engine::InvokeBinding(b, nullptr);
    // The binding now names a field instead of a method, so it assigns the constant. That fixes
    // stage at 10 whatever the earlier calls made it, and the last NextStage gives 11.
    b.method = "stage";
    b.arg = engine::Binding::Arg::Constant;
    b.constant = 10;
    engine::InvokeBinding(b, nullptr);
    EXPECT_EQ(script->stage, 10);
    b.method = "NextStage";
    b.arg = engine::Binding::Arg::None;
    engine::InvokeBinding(b, nullptr);
    EXPECT_EQ(script->stage, 11);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ReflectionTest, ATypeIsWholeHoweverItIsFirstLookedUp) {
    const engine::TypeInfo* byType = engine::reflect::Find(std::type_index(typeid(MetByType)));
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(Names(byType->AllFields()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(byType->FindMethods("Poke").size(), 1u);
    EXPECT_EQ(byType->executionOrder, -3);

    const engine::TypeInfo* listed = nullptr;
    // Walks the list because calling Find by name would itself be a first lookup of another kind.
    for (const engine::TypeInfo* t : engine::reflect::AllTypes())
        if (t->name == "MetInTheList") listed = t;
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(Names(listed->AllFields()), (std::vector<std::string>{"b"}));

    // Through a component: its type, then its base, neither looked up before.
    auto* derived = Object::Create("derived")->AddComponent<MetThroughItsBase>();
    const engine::TypeInfo& type = derived->Type();
    EXPECT_EQ(Names(type.AllFields()), (std::vector<std::string>{"inherited", "own"}));
    ASSERT_NE(type.base(), nullptr);
    EXPECT_EQ(type.base()->executionOrder, 7);
    // The lookup by name comes last, after the base was reached through its derived type; both
    // must give the same object, not an equal copy.
    EXPECT_EQ(type.base(), engine::reflect::Find("MetAsABase"));
}

TEST_F(ReflectionTest, EnumMembersHaveNames) {
    const engine::EnumInfo* weather = engine::EnumOf<Weather>();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->name, "Weather");
    // An unknown name gives nullopt, while an unknown number such as 2 gives an empty string.
    EXPECT_EQ(weather->ValueOf("Rainy"), 3);
    EXPECT_EQ(weather->ValueOf("Stormy"), 4);
    EXPECT_EQ(weather->ValueOf("Foggy"), std::nullopt);
    EXPECT_EQ(weather->NameOf(0), "Sunny");
    EXPECT_EQ(weather->NameOf(2), "");
}

TEST_F(ReflectionTest, AnUnreflectedComponentIsNamedAfterItsClass) {
    Unreflected* u = Object::Create("plain")->AddComponent<Unreflected>();
    EXPECT_EQ(u->Type().name, "Unreflected");
    EXPECT_EQ(u->Type().executionOrder, 0);
    EXPECT_EQ(u->DebugPath(), "plain (Unreflected)");
}

}  // namespace
}  // namespace coretest
