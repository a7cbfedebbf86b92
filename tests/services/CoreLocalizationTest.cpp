/*
 * Checks how text tables on disk become the strings that the game shows, both by direct lookup and
 * through scene components that push texts into other objects. Every test writes its tables and
 * scenes under a temporary content root, except the one that points a service at the game's own
 * table. Log lines are collected because a bad table is reported there while lookups go on
 * answering with the key itself. Tables must be written before the world and service that read
 * them come up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "services/Core/Core.h"
#include "services/Core/LocalizationService.h"
#include "services/Core/LocalizedTextSetter.h"

namespace {

namespace fs = std::filesystem;

// Stands for a level script's string field that a scene fills.
class LineHolder : public engine::Component {
public:
    std::string line;
    // Keeps the value that line had when Awake ran, which tells a text set before the wake from
    // one set later.
    std::string seenAtAwake;
    void Awake() override { seenAtAwake = line; }
};
// Makes the type and its line field reachable by name, which the scene below needs both to add the
// component and to target the field from an event.
REFLECT(LineHolder, FIELDS(line))

class CoreLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("mia-loc-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data" / "localization");
        fs::create_directories(root / "scenes" / "prefabs");
        // Comes before any world is built, so the localization and scene folders are looked up
        // under the temporary root.
        engine::SceneManager::SetContentRoot(root);
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& l) {
            log.push_back(std::string(engine::LogLevelName(level)) + ": " + l);
        });
    }
    void TearDown() override {
        world.reset();
        engine::Log::RemoveSink(sink);
        // The content root outlives the fixture, so it is put back to the source tree for the
        // tests that follow.
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        fs::remove_all(root);
    }
    void WriteTexts(const std::string& language, const std::string& json) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it. Writing again replaces the earlier table.
        std::ofstream(root / "data" / "localization" / (language + ".json")) << json;
    }
    // Counts log lines that contain the fragment; a line holding it twice still counts as one.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (auto& l : log)
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Gives null both when no object has the name and when the object lacks a LineHolder.
    LineHolder* Holder(const std::string& name) {
        engine::Object* o = engine::Object::Find(name);
        return o ? o->GetComponent<LineHolder>() : nullptr;
    }

    fs::path root;
    int sink = 0;
    std::vector<std::string> log;
    std::unique_ptr<engine::World> world;
};

TEST_F(CoreLocalizationTest, ServesTextsFromTheDataFileAndAMissingKeyAsItselfLoggedOnce) {
    WriteTexts("en", R"({"lv48_9": "Like what?", "lv_homeboring_1": "So boring at home..."})");
    world = std::make_unique<engine::World>();
    Core::Initialize();
    EXPECT_EQ(Core::Localization().GetString("lv48_9"), "Like what?");
    EXPECT_EQ(Core::Localization().GetString("lv_homeboring_1"), "So boring at home...");
    EXPECT_EQ(Core::Localization().GetString("lv99_1"), "lv99_1");
    EXPECT_EQ(Core::Localization().GetString("lv99_1"), "lv99_1");
    // Two lookups of the same missing key, one log line.
    EXPECT_EQ(Count("no text for the key 'lv99_1'"), 1);
}

TEST_F(CoreLocalizationTest, ABrokenOrMissingTableShowsKeysWithAClearError) {
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
        const char* expectedLog;
    };
    const Case cases[] = {
        {"missing file", nullptr, "cannot read"},
        {"not JSON", "{ \"a\": ", "cannot parse"},
        {"not an object", "[1, 2]", "is not an object of key to text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the table left by the previous round; without this the missing-file case could
        // read an old one.
        fs::remove(root / "data" / "localization" / "en.json");
        if (c.file) WriteTexts("en", c.file);
        world = std::make_unique<engine::World>();
        // Cleared after the world is built and before the first lookup, so the count covers the
        // lookup that loads the table.
        log.clear();
        // Nothing has called Core::Initialize in this world, so the lookup alone has to bring the
        // table in and report its error.
        EXPECT_EQ(Core::Localization().GetString("lv1_1"), "lv1_1");
        EXPECT_EQ(Count(c.expectedLog), 1);
    }
    // One bad entry is skipped, the others are served.
    WriteTexts("en", R"({"ok": "fine", "bad": 3})");
    world = std::make_unique<engine::World>();
    EXPECT_EQ(Core::Localization().GetString("ok"), "fine");
    EXPECT_EQ(Count("the text of 'bad' is not a string"), 1);
}

// The table is read without building a document; it must serve the texts and log the lines a
// parsed document read member by member would: same values, same skips in the same order.
TEST_F(CoreLocalizationTest, ReadsTheTableAsAParsedDocumentWould) {
    // Each entry is a whole file. Together they cover repeated keys, values that are not text,
    // comments in odd places, escapes, control characters, a byte order mark, trailing commas,
    // cut-off input and an empty file. The expected result is computed from the entry below, so a
    // new case needs nothing more than its text, plus its key in keys if that is not listed yet.
    const char* tables[] = {
        R"({"a": "one", "b": "two"})",
        R"({"a": "one", "a": "again"})",                // a repeated key keeps its last text
        R"({"a": 1, "b": "two", "a": "one"})",          // ...and its first place
        R"({"a": "one", "a": [1], "c": {"d": "x"}, "e": null, "f": true, "g": 2.5, "h": -3})",
        R"({"nested": {"a": "inner"}, "a": "outer"})",  // only the top level holds texts
        "// a comment\n{\"a\": \"one\", /* another */ \"b\": \"two\"}",
        R"({"u": "caf\u00e9 \"quoted\""})",
        R"({"a": "tab\there \/ \\ \b\f\n\r"})",
        "{\"a\": \"x\"} // ends the file\r",
        "{/*/ \"a\": \"hidden\" */ \"b\": \"two\"}",
        "{\"a\": \"x\" / \"b\": \"y\"}",
        "{\"a\": \"x\"} /* never closed",
        "{\"a\": \"del \x7f\", \"b\": \"caf\xc3\xa9\"}",
        "\xef\xbb\xbf{\"a\": \"after a mark\"}",
        "{\"a\": \"ctl \x01\"}",
        R"({"a": "x", })",
        R"({"a": "bad \q"})",
        R"( {} )",
        R"({"a" "x"})",
        R"([1, 2])",
        R"("text")",
        R"({"a": "one")",
        R"({"a": "one"} {"b": "two"})",
        "",
    };
    // Includes keys that some tables lack or hold only in a nested object, such as "d", which must
    // come back as themselves.
    const char* keys[] = {"a", "b", "c", "d", "e", "f", "g", "h", "nested", "u"};
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        WriteTexts("en", table);

        // What a document read gives.
        std::vector<std::string> expectedTexts, expectedErrors;
        std::map<std::string, std::string> texts;
        try {
            // The last two arguments make the parser throw on bad input and skip comments, so the
            // reference accepts the same commented tables that the service must accept.
            engine::Json doc = engine::Json::parse(std::string(table), nullptr, true, true);
            if (!doc.is_object()) {
                expectedErrors.push_back("is not an object of key to text");
            } else {
                for (auto it = doc.begin(); it != doc.end(); ++it) {
                    // For {"a": "one", "a": [1], ...} the later value wins, so "a" is reported as
                    // not a string and the text "one" is not served.
                    if (it.value().is_string()) texts[it.key()] = it.value().get<std::string>();
                    else expectedErrors.push_back("the text of '" + it.key() + "' is not a string");
                }
            }
        } catch (const std::exception& e) {
            // The parser's own message is part of the expectation, so the service must report the
            // same reason and position and not merely some parse error.
            expectedErrors.push_back(std::string("cannot parse ") + (root / "data" / "localization" / "en.json").string() + ": " + e.what());
        }
        for (const char* key : keys) expectedTexts.push_back(texts.count(key) ? texts[key] : key);

        world = std::make_unique<engine::World>();
        // A service of its own, initialized by hand, so that the errors collected are those of
        // this one load.
        Palvane::LocalizationService service;
        log.clear();
        // Holds for the broken tables too: a table that cannot be read is logged but does not make
        // the service fail.
        ASSERT_TRUE(service.Initialize());
        std::vector<std::string> errors;
        for (const std::string& line : log)
            if (line.rfind("error: ", 0) == 0) errors.push_back(line);
        // Must stop here on a mismatch, because the loop below uses one index for both lists.
        // Comparing by position also checks the order of the errors.
        ASSERT_EQ(errors.size(), expectedErrors.size()) << (errors.empty() ? "" : errors.front());
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(expectedErrors[i]), std::string::npos) << errors[i];
        for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(service.GetString(keys[i]), expectedTexts[i]) << keys[i];
    }
}

TEST_F(CoreLocalizationTest, TheGameTableIsAnObjectOfTexts) {
    world = std::make_unique<engine::World>();
    Palvane::LocalizationService service;
    // Overrides the folder, since the fixture's content root holds no table in this test.
    service.SetFolder(fs::path(MIA_SOURCE_DIR) / "data" / "localization");
    log.clear();
    ASSERT_TRUE(service.Initialize());
    // Any line the service logs under this prefix fails the test, and the first collected line is
    // shown as a hint.
    EXPECT_EQ(Count("Localization:"), 0) << (log.empty() ? "" : log.front());
}

TEST_F(CoreLocalizationTest, TextSetterFillsBoundFieldsAtWakeAndOnLanguageChange) {
    WriteTexts("en", R"({"lv48_9": "Like what?", "lv48_1": "Hi"})");
    WriteTexts("fr", R"({"lv48_9": "Comme quoi ?", "lv48_1": "Salut"})");
    // One setter fills two fields, one carries its key in the older field, and one has both keys
    // filled. The "dynamic" argument makes the event hand over the looked-up text. The setters
    // stand after their targets in the list, so being filled before Awake cannot come from object
    // order.
    std::ofstream(root / "scenes" / "Texts.json") << R"({"objects": [
      {"id": "level", "name": "Level", "components": [{"type": "LineHolder"}]},
      {"id": "bubble", "name": "Bubble", "components": [{"type": "LineHolder"}]},
      {"id": "legacy", "name": "Legacy", "components": [{"type": "LineHolder"}]},
      {"id": "both", "name": "Both", "components": [{"type": "LineHolder"}]},
      {"id": "setter", "name": "Setter", "components": [{"type": "LocalizedTextSetter", "localizedText": "lv48_9",
        "textChanged": [{"target": "level", "component": "LineHolder", "method": "line", "arg": {"dynamic": true}},
                        {"target": "bubble", "component": "LineHolder", "method": "line", "arg": {"dynamic": true}}]}]},
      {"id": "old", "name": "Old", "components": [{"type": "LocalizedTextSetter", "localizedStringKey": "lv48_1",
        "textChanged": [{"target": "legacy", "component": "LineHolder", "method": "line", "arg": {"dynamic": true}}]}]},
      {"id": "mixed", "name": "Mixed", "components": [{"type": "LocalizedTextSetter", "localizedText": "lv48_9",
        "localizedStringKey": "lv48_1",
        "textChanged": [{"target": "both", "component": "LineHolder", "method": "line", "arg": {"dynamic": true}}]}]}
    ]})";
    world = std::make_unique<engine::World>();
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadNow("Texts", false, &error)) << error;

    EXPECT_EQ(Holder("Level")->line, "Like what?");
    EXPECT_EQ(Holder("Level")->seenAtAwake, "Like what?");  // filled before the script's own wake
    EXPECT_EQ(Holder("Bubble")->line, "Like what?");
    EXPECT_EQ(Holder("Legacy")->line, "Hi");  // the older field's key is taken over
    EXPECT_EQ(Holder("Both")->line, "Like what?");  // a filled key is kept over the older one
    EXPECT_EQ(Count("error: LocalizedTextSetter contains legacy localization key (lv48_1), but it cannot be restored "
                    "to already filled localizedText (lv48_9)."),
              1);

    // A setter switched off keeps what it showed.
    engine::Object::Find("Old")->GetComponent<Palvane::LocalizedTextSetter>()->SetEnabled(false);
    // SetLanguage is called on the concrete service, so the reference that Core hands out is cast
    // down first; a null here means another implementation is in use.
    auto* service = dynamic_cast<Palvane::LocalizationService*>(&Core::Localization());
    ASSERT_NE(service, nullptr);
    service->SetLanguage("fr");
    EXPECT_EQ(Holder("Level")->line, "Comme quoi ?");
    EXPECT_EQ(Holder("Bubble")->line, "Comme quoi ?");
    // The French table has "Salut" for this key, so "Hi" shows that the disabled setter ignored
    // the language change.
    EXPECT_EQ(Holder("Legacy")->line, "Hi");
}

}  // namespace
