/*
 * Pins down how Boxed stores a value of one kind and what reading it as another kind gives. A read
 * of the wrong kind returns the caller's fallback or an empty value and does not convert, with one
 * exception: an int also reads as a float. Equality compares kind as well as value, and objects
 * and components are held as handles that turn null once the object is destroyed.
 */
#include "engine/core/Boxed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"

namespace coretest {
namespace {

using engine::Boxed;
using Kind = engine::Boxed::Kind;

// The values are 0, 4 and 5; the gap makes position differ from value, so boxing by position would
// be caught.
enum class Mood { Calm, Angry = 4, Sad };

TEST(BoxedTest, EachKindReadsBackAndFallsBackForTheOthers) {
    struct Case {
        const char* name;
        Boxed value;
        Kind kind;
        // The number readers are given -1 as fallback, so -1 here means the kind does not match;
        // that is why the negative int is -2.
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"null", Boxed(), Kind::Null, -1, -1.0f, false, "", "null"},
        {"int", Boxed(3), Kind::Int, 3, 3.0f, false, "", "3"},
        {"negative int", Boxed(-2), Kind::Int, -2, -2.0f, false, "", "-2"},
        {"float", Boxed(0.5f), Kind::Float, -1, 0.5f, false, "", "0.5"},
        {"double stored as float", Boxed(0.25), Kind::Float, -1, 0.25f, false, "", "0.25"},
        {"bool", Boxed(true), Kind::Bool, -1, -1.0f, true, "", "true"},
        {"string", Boxed("Level \"3\""), Kind::String, -1, -1.0f, false, "Level \"3\"", "\"Level \\\"3\\\"\""},
        {"enum", Boxed(Mood::Angry), Kind::Int, 4, 4.0f, false, "", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(c.value.AsInt(-1), c.asInt) << "a float never reads as an int";
        EXPECT_EQ(c.value.AsFloat(-1.0f), c.asFloat) << "an int reads as a float";
        EXPECT_EQ(c.value.AsBool(), c.asBool);
        EXPECT_EQ(c.value.AsString(), c.asString);
        EXPECT_EQ(c.value.ToJson(), c.json);
        EXPECT_EQ(c.value.AsEntity(), nullptr);
    }
}

TEST(BoxedTest, AnEnumBoxesAsItsIntAndUnboxesBack) {
    const Boxed angry(Mood::Angry);
    EXPECT_TRUE(angry.IsInt());
    EXPECT_EQ(angry.AsEnum<Mood>(), Mood::Angry);
    EXPECT_EQ(Boxed(4).AsEnum<Mood>(), Mood::Angry);
    EXPECT_TRUE(angry == Boxed(4));
    EXPECT_FALSE(angry == Boxed(Mood::Sad));
    EXPECT_FALSE(angry == Boxed(4.0f)) << "kinds differ";
    EXPECT_EQ(Boxed("Angry").AsEnum<Mood>(Mood::Sad), Mood::Sad) << "not an int: the fallback";
    EXPECT_EQ(Boxed(2.0f).AsEnum<Mood>(Mood::Sad), Mood::Sad);
}

using BoxedHandleTest = CoreTest;

TEST_F(BoxedHandleTest, AnObjectHandleReadsAsItsPathUntilTheObjectIsGone) {
    TraceProbe* probe = Make("speaker", engine::Object::Create("stage"));
    const Boxed object(&probe->gameObject());
    // Boxed from a Ref instead of a raw pointer, yet it unboxes to the same component.
    const Boxed component(engine::Ref<TraceProbe>{probe});
    EXPECT_EQ(object.kind(), Kind::Entity);
    EXPECT_EQ(object.As<engine::Object>(), &probe->gameObject());
    EXPECT_EQ(component.As<TraceProbe>(), probe);
    EXPECT_EQ(object.As<TraceProbe>(), nullptr) << "an object is not a component";
    EXPECT_EQ(object.ToJson(), "\"stage/speaker\"");
    EXPECT_TRUE(object == Boxed(&probe->gameObject()));
    engine::Object::Destroy(&probe->gameObject());
    // Destruction is complete after this step; both handles must then read as null although the
    // boxes were not touched.
    world().Step();
    EXPECT_EQ(object.AsEntity(), nullptr);
    EXPECT_EQ(component.As<TraceProbe>(), nullptr);
    EXPECT_EQ(object.ToJson(), "null");
}

}  // namespace
}  // namespace coretest
