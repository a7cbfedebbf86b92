/*
 * Checks how JSON scenes and prefabs become live objects, and how they are refused when something
 * in them is wrong. Each test writes small files into a temporary content root, loads them through
 * SceneManager, and inspects the Probe components that result. A Probe has fields of many kinds
 * and logs its wakes, starts and bound calls to one shared list, so the tests can check values as
 * well as order. LoadNow acts at once and returns an error, while LoadScene and its additive and
 * unloading relatives take effect in the next world step. The later tests cover limits on file
 * size, object count and nested bindings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"

namespace {

// The jump from 1 to 5 separates a member's value from its position, so a reader that mixed up the
// two would be caught by "Run".
enum class Mode { Idle = 0, Walk = 1, Run = 5 };

// A plain record held in a list inside a component. Its reference sits two levels down and has to
// resolve like one written directly on the component.
struct Step {
    using IsReflectedRecord = void;
    float at = 0;
    std::string what;
    engine::Ref<engine::Object> where;
};

// One component with a field of each kind the loader reads, plus methods for bindings to call.
// Each method appends a line to calls.
class Probe : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Idle;
    glm::vec3 offset{0};
    engine::Color tint;
    engine::Ref<engine::Object> other;
    // References a component, where other references an object. In the files both are written as
    // an object's id, so the field's type decides what is looked up.
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<engine::Object>> list;
    std::vector<Step> steps;
    engine::SceneEvent<> onGo;
    engine::SceneEvent<int> onNumber;

    // Shared by all probes, so the order of calls across objects can be compared. SetUp empties
    // it; a test that cares about later calls alone empties it again after loading.
    static inline std::vector<std::string> calls;
    void Awake() override { calls.push_back("Awake " + gameObject().name); }
    void Start() override { calls.push_back("Start " + gameObject().name); }
    void Go() { calls.push_back("Go " + gameObject().name); }
    void Take(int v) { calls.push_back("Take(int " + std::to_string(v) + ") " + gameObject().name); }
    // Logs no object name, unlike the int overload, so the two cannot be confused in the expected
    // list. std::to_string prints six decimals: 0.5 gives 0.500000.
    void Take(float v) { calls.push_back("Take(float " + std::to_string(v) + ")"); }
    void Name(const std::string& s) { calls.push_back("Name " + s); }
    // Null is written as "null", so a binding that lost its object argument shows up as a wrong
    // line and not as a crash.
    void Point(engine::Object* o) { calls.push_back(std::string("Point ") + (o ? o->name : "null")); }
    static void Global() { calls.push_back("Global"); }
};

// Names and fields must be registered here before JSON can use them. Take is registered once per
// overload with its full signature, since the bare name would be ambiguous.
REFLECT_ENUM(Mode, Idle, Walk, Run)
REFLECT(Step, FIELDS(at, what, where))
REFLECT(Probe, FIELDS(count, speed, flag, label, mode, offset, tint, other, peer, list, steps, onGo, onNumber),
        METHODS(Go, Name, Point, Global), METHOD_AS(Take, void (Self::*)(int)), METHOD_AS(Take, void (Self::*)(float)))

namespace fs = std::filesystem;

// A content root of its own in a temporary folder, with scenes/ and scenes/prefabs/.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests can run side by side.
        root = fs::temp_directory_path() / ("mia-scene-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same id and name may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "scenes" / "prefabs");
        engine::SceneManager::SetContentRoot(root);
        Probe::calls.clear();
        sink = engine::Log::AddSink([this](engine::LogLevel, const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture is destroyed.
        engine::Log::RemoveSink(sink);
        // The root goes back to the real content before the folder is deleted, so later tests in
        // the same process do not look into a missing directory.
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        fs::remove_all(root);
    }
    // The path is relative to scenes/. An existing file is overwritten, which lets one test reuse
    // a name for many texts.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / "scenes" / rel) << text;
    }
    engine::Object* Find(const std::string& name) { return engine::Object::Find(name); }
    // Yields the first Probe on the object, or null if either the object or the component is
    // missing.
    Probe* P(const std::string& name) {
        engine::Object* o = Find(name);
        return o ? o->GetComponent<Probe>() : nullptr;
    }
    bool Logged(const std::string& fragment) const {
        for (auto& l : log)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    fs::path root;
    int sink = 0;
    std::vector<std::string> log;
};

// References run both ways: the root points to its child as object and as component, and the
// child's binding points back to the root. With several instances loaded, each must stay within
// its own copy.
const char* kBoxPrefab = R"({
  "id": "box", "name": "Box",
  "components": [{"type": "Probe", "count": 1, "label": "box", "other": "label", "peer": "label"}],
  "children": [
    {"id": "label", "name": "Label", "components": [{"type": "Probe", "label": "inner",
        "onGo": [{"target": "box", "component": "Probe", "method": "Go"}]}]}
  ]
})";

// Object A refers to B and to B's child C, both written later in the file, so references can be
// resolved only after the objects exist. The path "b/c" is made of ids, not names.
TEST_F(SceneLoadTest, ReadsEveryFieldKindAndResolvesReferences) {
    Write("prefabs/Box.json", kBoxPrefab);
    Write("Main.json", R"({
      // comments are allowed
      "objects": [
        {"id": "a", "name": "A", "tag": "Player", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
         "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true, "label": "hello", "mode": "Run",
            "offset": [1, 0, -1], "tint": "#FF000080", "other": "b", "peer": "b/c", "list": ["b", "b/c", "a"],
            "steps": [{"at": 1.5, "what": "x", "where": "b/c"}]}]},
        {"id": "b", "name": "B", "components": [], "children": [
          {"id": "c", "name": "C", "active": false, "components": [{"type": "Probe", "mode": 1, "enabled": false}]}]}
      ]})");
    engine::World world;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadNow("Main", false, &error)) << error;
    Probe* a = P("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hello");
    EXPECT_EQ(a->mode, Mode::Run);
    EXPECT_EQ(a->offset, glm::vec3(1, 0, -1));
    // The last two hex digits of #FF000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(a->gameObject().tag, "Player");
    EXPECT_EQ(a->transform().localPosition, glm::vec3(1, 2, 3));
    EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(a->other.Get(), Find("B"));
    // C is inactive, so it is reached through its parent's transform instead of by a search on the
    // name.
    engine::Object* c = Find("B")->transform().Find("C") ? &Find("B")->transform().Find("C")->gameObject() : nullptr;
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(a->peer.Get(), c->GetComponent<Probe>());
    ASSERT_EQ(a->list.size(), 3u);
    EXPECT_EQ(a->list[1].Get(), c);
    // An object may refer to itself by its own id.
    EXPECT_EQ(a->list[2].Get(), &a->gameObject());
    ASSERT_EQ(a->steps.size(), 1u);
    EXPECT_EQ(a->steps[0].where.Get(), c);
    EXPECT_FALSE(c->GetComponent<Probe>()->enabled());
    // C gives its mode as the number 1 where A gives a name; both forms are accepted.
    EXPECT_EQ(c->GetComponent<Probe>()->mode, Mode::Walk);
    // The inactive object has not woken.
    EXPECT_EQ(std::count(Probe::calls.begin(), Probe::calls.end(), "Awake C"), 0);
}

// An override key is an optional path of ids, then either Component.field or an object key such as
// name or active. The scene covers an override on the root, on an inner object, and through a
// prefab within a prefab.
TEST_F(SceneLoadTest, PrefabInstancesTakeOverridesAndKeepInnerReferences) {
    Write("prefabs/Box.json", kBoxPrefab);
    Write("prefabs/Pair.json", R"({"id": "pair", "children": [
        {"id": "left", "prefab": "Box"},
        {"id": "right", "prefab": "Box", "overrides": {"label/Probe.label": "right inner"}}]})");
    Write("Main.json", R"({"objects": [
      {"id": "one", "prefab": "Box", "name": "One",
       "overrides": {"Probe.count": 5, "label/Probe.label": "changed", "label/name": "Renamed"},
       "children": [{"id": "extra", "name": "Extra"}]},
      {"id": "two", "prefab": "Pair", "name": "Two",
       "overrides": {"left/Probe.count": 9, "right/label/active": false}},
      {"id": "user", "name": "User", "components": [{"type": "Probe", "other": "one/label", "peer": "two/left/label",
         "list": ["two/right", "extra"]}]}
    ]})");
    engine::World world;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadNow("Main", false, &error)) << error;
    Probe* one = P("One");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->count, 5);
    // "label/Probe.label" addresses the inner object, so the root's own label keeps the prefab's
    // value.
    EXPECT_EQ(one->label, "box");
    engine::Transform* label = one->transform().Find("Renamed");
    ASSERT_NE(label, nullptr);
    // Renaming changes the name and not the id: the other override, and the user's "one/label"
    // below, still find this object.
    EXPECT_EQ(label->gameObject().GetComponent<Probe>()->label, "changed");
    // The prefab's own references point into this instance, not another one.
    EXPECT_EQ(one->other.Get(), &label->gameObject());
    EXPECT_EQ(one->peer.Get(), label->gameObject().GetComponent<Probe>());
    EXPECT_NE(one->transform().Find("Extra"), nullptr);

    engine::Object* two = Find("Two");
    ASSERT_NE(two, nullptr);
    // An instance is named by its id unless it says otherwise.
    auto* left = &two->transform().Find("left")->gameObject();
    EXPECT_EQ(left->GetComponent<Probe>()->count, 9);
    auto* right = &two->transform().GetChild(1)->gameObject();
    // The count of 9 was set on the left copy; the right one keeps the prefab's 1.
    EXPECT_EQ(right->GetComponent<Probe>()->count, 1);
    EXPECT_FALSE(right->transform().Find("Label")->gameObject().activeSelf());
    // Two layers meet on this object: Pair sets its label and the scene switches it off. The outer
    // override does not wipe out the inner one.
    EXPECT_EQ(right->transform().Find("Label")->gameObject().GetComponent<Probe>()->label, "right inner");

    Probe* user = P("User");
    EXPECT_EQ(user->other.Get(), &label->gameObject());
    EXPECT_EQ(user->peer.Get(), left->transform().Find("Label")->gameObject().GetComponent<Probe>());
    EXPECT_EQ(user->list[0].Get(), right);
    // A child added in the scene is found by its bare id, while objects that come from the prefab
    // are addressed through the instance, as in "one/label".
    EXPECT_EQ(user->list[1].Get(), &one->transform().Find("Extra")->gameObject());

    // A binding inside the prefab calls its own instance.
    label->gameObject().GetComponent<Probe>()->onGo.Invoke();
    // The prefab names its target "box", but the root here has the id "one" and the name One. The
    // binding follows the instance's root, not the text of the id.
    EXPECT_EQ(Probe::calls.back(), "Go One");
}

// The kind of argument picks the overload: 3 goes to Take(int) and 0.5 to Take(float). An entry
// without a target calls a static method, and an entry whose method is a field name assigns that
// field.
TEST_F(SceneLoadTest, BindingsWithEachArgumentKind) {
    Write("Main.json", R"({"objects": [
      {"id": "t", "name": "T", "components": [{"type": "Probe"}, {"type": "Probe", "label": "second"}]},
      {"id": "src", "name": "Src", "components": [{"type": "Probe",
        "onGo": [
          {"target": "t", "component": "Probe", "method": "Go"},
          {"target": "t", "component": "Probe", "method": "Take", "arg": 3},
          {"target": "t", "component": "Probe", "method": "Take", "arg": 0.5},
          {"target": "t", "component": "Probe", "method": "Name", "arg": "text"},
          {"target": "t", "component": "Probe", "method": "Point", "arg": {"object": "src"}},
          {"component": "Probe", "method": "Global"},
          {"target": "t", "component": "Probe#2", "method": "label", "arg": "set by binding"}
        ],
        "onNumber": [{"target": "t", "component": "Probe", "method": "Take", "arg": {"dynamic": true}}]}]}
    ]})");
    engine::World world;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadNow("Main", false, &error)) << error;
    // Drops the lines logged while loading, so the comparison below sees the bound calls alone.
    Probe::calls.clear();
    Probe* src = P("Src");
    src->onGo.Invoke();
    // Seven bindings give six lines, since the last one sets a field and calls nothing.
    std::vector<std::string> expected = {"Go T", "Take(int 3) T", "Take(float 0.500000)", "Name text", "Point Src", "Global"};
    EXPECT_EQ(Probe::calls, expected);
    auto probes = Find("T")->GetComponents<Probe>();
    // "Probe#2" counts from one and means the second Probe on the object; the first keeps its
    // empty label.
    EXPECT_EQ(probes[1]->label, "set by binding");
    EXPECT_EQ(probes[0]->label, "");
    Probe::calls.clear();
    src->onNumber.Invoke(42);
    // "dynamic" passes on the value the event is raised with, here 42, where the other bindings
    // pass a value fixed in the file.
    EXPECT_EQ(Probe::calls, std::vector<std::string>{"Take(int 42) T"});
    // Run-time listeners are dropped by RemoveAllListeners; the scene's bindings stay.
    int heard = 0;
    src->onNumber.AddListener(nullptr, [&](int) { ++heard; });
    src->onNumber.RemoveAllListeners();
    Probe::calls.clear();
    src->onNumber.Invoke(1);
    EXPECT_EQ(heard, 0);
    // The one remaining call is the binding from the file, which outlives the removal.
    EXPECT_EQ(Probe::calls.size(), 1u);
}

// Each case is a complete scene with one mistake. Both the message and the place are compared,
// because an author has to find the spot in a large file.
TEST_F(SceneLoadTest, ValidationErrorsNameFileLineColumnAndObject) {
    Write("prefabs/Box.json", kBoxPrefab);
    Write("prefabs/CycleA.json", R"({"id": "a", "children": [{"id": "b", "prefab": "CycleB"}]})");
    Write("prefabs/CycleB.json", R"({"id": "b", "children": [{"id": "a", "prefab": "CycleA"}]})");
    struct Case {
        const char* text;
        // Lines and columns count from 1. A wrong value is reported where the value starts, so
        // "Nope" is at 1:50; an unknown key is reported at the key itself, so "cuont" is at 3:36.
        const char* where;  // "line:column"
        const char* message;
        // Differs from Bad.json in the cycle case: x holds CycleA, which holds CycleB, which asks
        // for CycleA again, so the place is in CycleB.json and the object path is b/a.
        const char* file = "Bad.json";  // where the fault is written
    };
    // The large numbers are picked for what a careless conversion would make of them: cut to 32
    // bits, 4294967296 becomes 0 and 4294967297 becomes 1, which is Walk, a valid mode. 3.5e38 is
    // just above the largest float, and 1e400 is beyond a double as well.
    const Case cases[] = {
        {R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})", "1:50", "unknown component type \"Nope\" (object x)"},
        {"{\"objects\": [\n {\"id\": \"x\",\n  \"components\": [{\"type\": \"Probe\", \"cuont\": 1}]}]}", "3:36",
         "unknown field \"cuont\" of Probe"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "count": "many"}]}]})", "1:68", "expected an integer"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "other": "ghost"}]}]})", "1:68",
         "reference \"ghost\" does not resolve (object x)"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "onGo": [{"target": "x", "component": "Probe", "method": "Fly"}]}]}]})",
         "1:116", "has no method or field \"Fly\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "onGo": [{"target": "x", "component": "Probe", "method": "Go", "arg": "a"}]}]}]})",
         "1:116", "has no method or field \"Go\" that takes an argument"},
        {R"({"objects": [{"id": "x", "prefab": "CycleA"}]})", "1:48", "prefab cycle: \"CycleA\" contains itself (object b/a)", "prefabs/CycleB.json"},
        {R"({"objects": [{"id": "x", "prefab": "Missing"}]})", "1:36", "no prefab \"Missing\""},
        {R"({"objects": [{"id": "x"}, {"id": "x"}]})", "1:34", "duplicate id \"x\""},
        {R"({"objects": [{"id": "x", "prefab": "Box", "overrides": {"nothing/Probe.count": 1}}]})", "1:57",
         "no object \"nothing\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "mode": "Fly"}]}]})", "1:67", "\"Fly\" is not a member of Mode"},
        {R"({"objects": [{"id": "x", "colour": 1}]})", "1:26", "unknown object key \"colour\""},
        {R"({"objects": [{"id": "x",}]})", "1:24", "trailing comma"},
        {R"({"objects":[{"id":"a","shape":{"kind":"box","colour":"#fff"}}]})", "1:45", "unknown shape key \"colour\" (object a)"},
        // Numbers beyond what the field holds are refused, never wrapped, clipped or cast.
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "count": 4294967296}]}]})", "1:68", "expected a whole number"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "count": 1e15}]}]})", "1:68", "expected a whole number"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "speed": 3.5e38}]}]})", "1:68", "number out of range"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "offset": [0, -1e39, 0]}]}]})", "1:73", "number out of range"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "mode": 4294967297}]}]})", "1:67", "number out of range"},
        {R"({"objects": [{"id": "x", "layer": 4294967296}]})", "1:35", "expected an integer layer"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "onGo": [{"target": "x", "component": "Probe", "method": "Take", "arg": 1e300}]}]}]})",
         "1:131", "number argument out of range"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "speed": 1e400}]}]})", "1:68", "number out of range"},
    };
    for (const Case& c : cases) {
        Write("Bad.json", c.text);
        engine::World world;
        engine::SceneManager::LoadNow("Good", false, nullptr);  // nothing to keep
        std::string error;
        EXPECT_FALSE(engine::SceneManager::LoadNow("Bad", false, &error)) << c.text;
        // The closing colon matters: without it a wanted 1:6 would also be found in 1:68.
        std::string where = (root / "scenes" / c.file).string() + ":" + c.where + ":";
        EXPECT_NE(error.find(where), std::string::npos) << "got: " << error << "\nwanted place " << c.where;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// The new scene is checked before the old one is given up. A mistake in Bad.json therefore leaves
// G alive, Good active, and no trace in the call list.
TEST_F(SceneLoadTest, AFailedLoadLeavesTheCurrentSceneRunning) {
    Write("Good.json", R"({"objects": [{"id": "g", "name": "G", "components": [{"type": "Probe"}]}]})");
    Write("Bad.json", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "other": "ghost"}]}]})");
    engine::World world;
    engine::SceneManager::LoadScene("Good");
    world.Step();
    ASSERT_NE(Find("G"), nullptr);
    // Removes G's own wake and start, so a line found at the end could come only from the second
    // load.
    Probe::calls.clear();
    engine::SceneManager::LoadScene("Bad");
    world.Step();
    EXPECT_NE(Find("G"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Good");
    // LoadScene hands back no error here, so the place in the file has to appear in the log.
    EXPECT_TRUE(Logged("Bad.json:1:68"));
    // Nothing of the failed scene woke.
    EXPECT_TRUE(Probe::calls.empty());
}

// LoadScene records a request, and the step carries it out. Of two requests in the same frame the
// later one replaces the earlier, which is logged.
TEST_F(SceneLoadTest, LoadsApplyAtTheNextFrameAndTheLastRequestWins) {
    Write("One.json", R"({"objects": [{"id": "o", "name": "One", "components": [{"type": "Probe"}]}]})");
    Write("Two.json", R"({"objects": [{"id": "t", "name": "Two", "components": [{"type": "Probe"}]}]})");
    // The position in this list is the build index: One is 0 and Two is 1.
    Write("build.json", R"({"scenes": ["One", "Two"]})");
    engine::World world;
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(engine::SceneManager::GetScenePathByBuildIndex(1), "scenes/Two.json");
    engine::SceneManager::LoadScene(0);
    EXPECT_EQ(Find("One"), nullptr);  // not before the next frame
    world.Step();
    ASSERT_NE(Find("One"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
    // Wakes of the whole scene, then its start, within the first frame.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Awake One", "Start One"}));

    // Created at run time and marked to survive, so it should outlast the change from One to Two,
    // unlike the scene's own objects.
    engine::Object* keep = engine::Object::Create("Keeper");
    engine::Object::DontDestroyOnLoad(keep);
    engine::SceneManager::LoadScene("One");
    engine::SceneManager::LoadScene("Two");
    EXPECT_TRUE(Logged("replaced by 'Two'"));
    world.Step();
    // Covers two things: the object of the scene that was running is gone, and the replaced
    // request for One did not bring in a new one.
    EXPECT_EQ(Find("One"), nullptr);
    EXPECT_NE(Find("Two"), nullptr);
    EXPECT_NE(Find("Keeper"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Two");
}

// An additive load keeps the scenes already present. Both operations return a handle whose isDone
// turns true in the step that applies them.
TEST_F(SceneLoadTest, AdditiveLoadAndAsynchronousUnload) {
    Write("Room.json", R"({"objects": [{"id": "r", "name": "Room"}]})");
    Write("Game.json", R"({"objects": [{"id": "g", "name": "Game", "tag": "Enemy"}, {"id": "h", "name": "Game2", "tag": "Enemy"}]})");
    engine::World world;
    engine::SceneManager::LoadScene("Room");
    world.Step();
    auto op = engine::SceneManager::LoadSceneAdditive("Game");
    EXPECT_FALSE(op->isDone);
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(Find("Room"), nullptr);
    EXPECT_NE(Find("Game"), nullptr);
    // Adding a scene does not make it the active one.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Room");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    // Tagged objects come in scene order, then file order.
    auto enemies = engine::Object::FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->name, "Game");
    EXPECT_EQ(enemies[1]->name, "Game2");

    bool completed = false;
    auto unload = engine::SceneManager::UnloadSceneAsync("Game");
    // The callback writes to a local by reference, so the step that completes the unload has to
    // run within this test.
    unload->completed.push_back(engine::Action::Unowned([&] { completed = true; }));
    // The objects live on until the step, so code later in the same frame can still use them.
    EXPECT_NE(Find("Game"), nullptr);
    world.Step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Find("Game"), nullptr);
    EXPECT_NE(Find("Room"), nullptr);
}

// Compares the two ways to make a copy: from a prefab file and from an object that is already
// live. In both, references inside the tree must lead to the copy's own Label.
TEST_F(SceneLoadTest, InstantiateMakesIndependentCopies) {
    Write("prefabs/Box.json", kBoxPrefab);
    Write("Main.json", R"({"objects": [{"id": "holder", "name": "Holder"}, {"id": "b", "prefab": "Box", "name": "Orig"}]})");
    engine::World world;
    ASSERT_TRUE(engine::SceneManager::LoadNow("Main"));
    engine::Object* holder = Find("Holder");
    engine::Object* made = engine::InstantiatePrefab("Box", &holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), &holder->transform());
    Probe* p = made->GetComponent<Probe>();
    EXPECT_EQ(p->other.Get(), &made->transform().Find("Label")->gameObject());
    // The new object is awake when the call returns; no world step is needed first.
    EXPECT_TRUE(p->hasAwoken());

    engine::Object* copy = engine::Instantiate(Find("Orig"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Find("Orig"));
    // If references were copied as they stand, this one would still point to the Label of Orig.
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), &copy->transform().Find("Label")->gameObject());
    // An unknown prefab name gives null, so the result needs a check before use.
    EXPECT_EQ(engine::InstantiatePrefab("NoSuchPrefab"), nullptr);
}

}  // namespace

namespace {

// A file too large and a prefab chain that multiplies objects are refused with one clear error,
// quickly, and leave the running scene as it was.
TEST_F(SceneLoadTest, LoadsAreBoundedInFileSizeAndObjectCount) {
    Write("Good.json", R"({"objects": [{"id": "g", "name": "G"}]})");
    // Valid JSON, just too big: one long label.
    Write("Huge.json", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "label": ")" +
                           std::string(engine::SceneLoader::kMaxFileBytes, 'a') + R"("}]}]})");
    // Each prefab holds two copies of the next: 2^17 objects from a few hundred bytes.
    for (int i = 0; i < 17; ++i)
        Write("prefabs/Chain" + std::to_string(i) + ".json",
              R"({"id": "c", "children": [{"id": "a", "prefab": "Chain)" + std::to_string(i + 1) + R"("}, {"id": "b", "prefab": "Chain)" +
                  std::to_string(i + 1) + R"("}]})");
    // The leaf that ends the chain. Counting from Chain0 the copies per level are 1, 2, 4 and so
    // on, up to 2^17 = 131072 of this one.
    Write("prefabs/Chain17.json", R"({"id": "leaf"})");
    Write("Chain.json", R"({"objects": [{"id": "x", "prefab": "Chain0"}]})");
    const std::pair<const char*, const char*> cases[] = {{"Huge", "file too large to load"}, {"Chain", "too many objects in one load"}};
    for (auto& [scene, message] : cases) {
        SCOPED_TRACE(scene);
        engine::World world;
        // Something must be running first, or the check that G is still there after the refusal
        // would mean nothing.
        ASSERT_TRUE(engine::SceneManager::LoadNow("Good", false, nullptr));
        std::string error;
        EXPECT_FALSE(engine::SceneManager::LoadNow(scene, false, &error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_NE(Find("G"), nullptr);
    }
}

// A toggle whose change sets itself on, then off, would recurse for ever; the chain is cut at the
// depth limit with one error line, and the game goes on.
TEST_F(SceneLoadTest, ABindingCycleIsCutAtTheDepthLimit) {
    // Each raise sets the toggle on and then off. Whatever its state was, the second call changes
    // it, so one raise leads to another inside it. The third binding calls Go, which shows how
    // many raises got to the end of their list.
    Write("Cycle.json", R"({"objects": [{"id": "t", "name": "T", "components": [{"type": "Toggle", "onValueChanged": [
        {"target": "t", "component": "Toggle", "method": "SetIsOn", "arg": true},
        {"target": "t", "component": "Toggle", "method": "SetIsOn", "arg": false},
        {"target": "t", "component": "Probe", "method": "Go"}]}, {"type": "Probe"}]}]})");
    engine::World world;
    ASSERT_TRUE(engine::SceneManager::LoadNow("Cycle", false, nullptr));
    auto* toggle = Find("T")->GetComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    int cut = 0;
    // Adds 1 per matching line. One is expected for the whole chain, not one for each level that
    // unwinds.
    for (auto& l : log) cut += l.find("nest deeper than") != std::string::npos;
    EXPECT_EQ(cut, 1);
    // The bound grows with the depth and no faster. If levels started new chains while unwinding,
    // the number of Go calls would multiply far beyond it.
    EXPECT_LE(Probe::calls.size(), static_cast<size_t>(engine::kMaxBindingDepth) + 1);
    // A later, separate raise runs normally again.
    Probe::calls.clear();
    log.clear();
    // Puts the toggle into a known state without raising the event, so the raise below is the
    // first of a new chain.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.Invoke(false);
    // A nesting count left over from the chain that was cut would block this raise at once, and Go
    // would not be reached.
    EXPECT_FALSE(Probe::calls.empty());
}

}  // namespace
