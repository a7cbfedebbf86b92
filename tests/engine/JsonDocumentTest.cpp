/*
 * Checks a JSON reader that keeps the source position of every value and key, so that errors can
 * name file, line and column. Most tests parse text held in memory, then look up positions by JSON
 * pointer or compare the JsonError thrown. One scene text serves the value, position and fallback
 * tests and is also the base for the damaged inputs, so an edit to it shifts the positions
 * expected elsewhere. The last fixture writes real files into a temporary directory to check
 * loading.
 */
#include "engine/scene/JsonDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Joins a position as "line:column", both counted from 1 for parsed text, so that tables can hold
// plain strings.
std::string PosText(SourcePos pos) { return std::to_string(pos.line) + ":" + std::to_string(pos.column); }

// A small scene in the shape the loader reads, with comments, tabs, CRLF and non-ASCII text.
const char* kScene =
    "// level one\n"                                   // 1
    "{\n"                                              // 2
    "  \"name\": \"Café\", /* shown in the log */\n"  // 3
    "  \"objects\": [\n"                               // 4
    "    {\"id\": \"canvas\", \"components\": [\n"     // 5
    "      {\"type\": \"Text\", \"level\": 3},\n"      // 6
    "\t{\"type\": \"Fader\", \"level\": 0.5}\r\n"      // 7
    "    ]},\n"                                        // 8
    "    {\"id\": \"é/ü\", \"a/b\": 1, \"m~n\": [true, null]}\n"  // 9
    "  ]\n"                                            // 10
    "}\n";                                             // 11

TEST(JsonDocumentTest, ParsesValuesInFileOrder) {
    auto doc = JsonDocument::Parse(kScene, "level1.json");
    const Json& root = doc.root();
    EXPECT_EQ(doc.file(), "level1.json");
    ASSERT_TRUE(root.is_object());
    // ordered_json iterates in insertion order, so this comparison would notice a parser that
    // sorted or reordered the members.
    std::vector<std::string> keys;
    for (auto& [key, value] : root.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "objects"}));
    EXPECT_EQ(root["name"], "Café");
    const Json& components = root["objects"][0]["components"];
    ASSERT_EQ(components.size(), 2u);
    EXPECT_TRUE(components[0]["level"].is_number_integer());
    EXPECT_EQ(components[0]["level"].get<int>(), 3);
    EXPECT_TRUE(components[1]["level"].is_number_float());
    EXPECT_DOUBLE_EQ(components[1]["level"].get<double>(), 0.5);
    std::vector<std::string> objectKeys;
    for (auto& [key, value] : root["objects"][1].items()) objectKeys.push_back(key);
    // In the parsed value the keys stay as written. Escaping of "/" and "~" belongs to pointers
    // alone.
    EXPECT_EQ(objectKeys, (std::vector<std::string>{"id", "a/b", "m~n"}));
    EXPECT_EQ(root["objects"][1]["m~n"], Json::parse("[true, null]"));
}

TEST(JsonDocumentTest, RemembersWhereEveryValueAndKeyStands) {
    auto doc = JsonDocument::Parse(kScene, "level1.json");
    struct Case {
        std::string pointer;
        const char* value;  // line:column of the value
        const char* key;    // line:column of the member's key (the value's for array elements)
    };
    const Case cases[] = {
        {"", "2:1", "2:1"},
        {"/name", "3:11", "3:3"},
        {"/objects", "4:14", "4:3"},
        {"/objects/0", "5:5", "5:5"},
        {"/objects/0/id", "5:12", "5:6"},
        {"/objects/0/components", "5:36", "5:22"},
        {"/objects/0/components/0/level", "6:33", "6:24"},
        // A tab is one column; the previous line ended in CRLF.
        {"/objects/0/components/1", "7:2", "7:2"},
        {"/objects/0/components/1/level", "7:29", "7:20"},
        // Columns count characters, so "é/ü" is three wide.
        {"/objects/1/a~1b", "9:26", "9:19"},
        {"/objects/1/m~0n", "9:36", "9:29"},
        {"/objects/1/m~0n/1", "9:43", "9:43"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pointer \"" + c.pointer + "\"");
        EXPECT_EQ(PosText(doc.PosOf(c.pointer)), c.value);
        EXPECT_EQ(PosText(doc.KeyPosOf(c.pointer)), c.key);
    }
    // Child builds a pointer one step at a time, from an index or a raw member name that it
    // escapes itself. Callers must not escape the name beforehand.
    EXPECT_EQ(JsonDocument::Child(JsonDocument::Child("/objects", 1), "m~n"), "/objects/1/m~0n");
    EXPECT_EQ(JsonDocument::Child("", "a/b"), "/a~1b");
    // The tilde becomes "~0" and the slash "~1", while the "1" stays. Replacing slashes first and
    // tildes second would escape the new tilde again and give "/~01~01".
    EXPECT_EQ(JsonDocument::Child("", "~1/"), "/~01~1");
    // An empty string is a legal member name, so its pointer "/" must differ from the root's empty
    // pointer.
    EXPECT_EQ(JsonDocument::Child("", ""), "/");
}

TEST(JsonDocumentTest, UnknownPointersFallBackToTheNearestEnclosingValue) {
    auto doc = JsonDocument::Parse(kScene, "level1.json");
    struct Case {
        std::string pointer;
        const char* expected;
    };
    // The components array has no element 7, so the third step fails and the array's own position,
    // 5:36, is given. A string has no children, so "/name/0" stops at the name's value. Text
    // without a leading slash falls back to the root.
    const Case cases[] = {
        {"/objects/0/components/1/missing", "7:2"},
        {"/objects/0/components/7/level", "5:36"},
        {"/nope/deeper/still", "2:1"},
        {"not a pointer", "2:1"},
        {"/name/0", "3:11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PosText(doc.PosOf(c.pointer)), c.expected) << c.pointer;
        // On a fallback the key lookup also gives the enclosing value's position, not that value's
        // key: 5:36 for the components array, whose key stands at 5:22.
        EXPECT_EQ(PosText(doc.KeyPosOf(c.pointer)), c.expected) << c.pointer;
    }
}

TEST(JsonDocumentTest, WhereAndFailNameFileLineAndColumn) {
    auto doc = JsonDocument::Parse(kScene, "scenes/level1.json");
    EXPECT_EQ(doc.Where("/objects/0/components/0/level"), "scenes/level1.json:6:33");
    try {
        doc.Fail("/objects/0/components/1/level", "level must be an integer");
        // Reached only if Fail returns. FAIL throws no JsonError of its own, so the handler below
        // cannot hide it.
        FAIL() << "Fail returned";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "scenes/level1.json:7:29: level must be an integer");
        EXPECT_EQ(e.file(), "scenes/level1.json");
        EXPECT_EQ(PosText(e.pos()), "7:29");
        EXPECT_EQ(e.message(), "level must be an integer");
    }
}

TEST(JsonDocumentTest, ReadsStringEscapes) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC")", "Aé€"},
        {R"("\ud83d\ude00!")", "\xF0\x9F\x98\x80!"},
        {R"("\u0000x")", std::string("\0x", 2)},
        {"\"\xE2\x82\xAC raw\"", "€ raw"},
        {R"("/* not a comment */ // nor this")", "/* not a comment */ // nor this"},
    };
    for (const auto& c : cases) {
        auto doc = JsonDocument::Parse(c.text, "s.json");
        EXPECT_EQ(doc.root(), c.expected) << c.text;
    }
}

TEST(JsonDocumentTest, KeepsIntegersIntegralAndOtherNumbersDouble) {
    // The integers sit at the edges of the 64-bit types: the largest and smallest signed values,
    // the largest unsigned one, and then one more, which no longer fits and becomes a double. A
    // fraction or an exponent makes a number a double even when its value is whole, as in 1e3.
    auto doc = JsonDocument::Parse(
        "[0, -0, 42, -17, 9223372036854775807, -9223372036854775808, 18446744073709551615,"
        " 18446744073709551616, 1.5, -2.5E+2, 1e3, 0.1e-2, 1e-400]",
        "n.json");
    const Json& a = doc.root();
    // Asserted, not just expected, because the lines below index up to element 12.
    ASSERT_EQ(a.size(), 13u);
    for (size_t i : {0, 1, 2, 3, 4, 5}) EXPECT_TRUE(a[i].is_number_integer()) << i;
    EXPECT_EQ(a[2].get<int64_t>(), 42);
    EXPECT_EQ(a[3].get<int64_t>(), -17);
    EXPECT_EQ(a[4].get<int64_t>(), INT64_MAX);
    EXPECT_EQ(a[5].get<int64_t>(), INT64_MIN);
    // Too large for int64_t, so it has to be kept as unsigned to stay exact.
    EXPECT_TRUE(a[6].is_number_unsigned());
    EXPECT_EQ(a[6].get<uint64_t>(), UINT64_MAX);
    EXPECT_TRUE(a[7].is_number_float());
    EXPECT_DOUBLE_EQ(a[7].get<double>(), 18446744073709551616.0);
    EXPECT_DOUBLE_EQ(a[8].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(a[9].get<double>(), -250.0);
    EXPECT_TRUE(a[10].is_number_float());
    EXPECT_DOUBLE_EQ(a[10].get<double>(), 1000.0);
    EXPECT_DOUBLE_EQ(a[11].get<double>(), 0.001);
    // 1e-400 is too small for a double and quietly becomes zero, whereas a number too large, such
    // as 1e999, is an error.
    EXPECT_EQ(a[12].get<double>(), 0.0);
}

TEST(JsonDocumentTest, SkipsALeadingByteOrderMark) {
    auto doc = JsonDocument::Parse("\xEF\xBB\xBF{\"a\": 1}", "bom.json");
    EXPECT_EQ(doc.root()["a"], 1);
    // The mark takes up no column: the brace is still 1:1, and the value of "a" is in column 7, as
    // it would be without the mark.
    EXPECT_EQ(PosText(doc.PosOf("/a")), "1:7");
}

TEST(JsonDocumentTest, ReportsBrokenInputAtItsPlace) {
    // message need only be a part of the error text, while where must match exactly.
    struct Case {
        std::string text;
        const char* where;
        const char* message;
    };
    // The place depends on the kind of mistake. A missing separator is reported at the token found
    // instead, a trailing comma at the comma, a repeated key at its second appearance, and an
    // unterminated string or comment at its opening. A bad escape points at its backslash: "a\qb"
    // gives 1:3. Text that ends too early is reported one column past its last character, so "{"
    // gives 1:2.
    const Case cases[] = {
        {"", "1:1", "unexpected end of file"},
        {"  \n  // only a comment\n", "3:1", "unexpected end of file"},
        {"{", "1:2", "unexpected end of file"},
        {"{\"a\": 1", "1:8", "unexpected end of file (expected ',' or '}')"},
        {"[1, [2", "1:7", "unexpected end of file (expected ',' or ']')"},
        {"{\"a\": 1 \"b\": 2}", "1:9", "expected ',' or '}'"},
        {"{\r\n  \"a\": 1\r\n  \"b\": 2\r\n}", "3:3", "expected ',' or '}'"},
        {"{\"é\": 1 x}", "1:9", "expected ',' or '}', found 'x'"},
        {"[1 2]", "1:4", "expected ',' or ']'"},
        {"{\"a\" 1}", "1:6", "expected ':'"},
        {"{a: 1}", "1:2", "expected a key string"},
        {"{\"a\": 1, 2: 3}", "1:10", "expected a key string"},
        {"{\"a\": 1,}", "1:8", "trailing comma"},
        {"[1, 2,\n]", "1:6", "trailing comma"},
        {"\xEF\xBB\xBF[1, /* c */ ]", "1:3", "trailing comma"},
        {"{\"x\": 1, \"y\": {}, \"x\": 2}", "1:19", "duplicate key \"x\""},
        {"\"abc", "1:1", "unterminated string"},
        {"{\"a\": \"abc\n}", "1:7", "unterminated string"},
        {"\"abc\\", "1:1", "unterminated string"},
        {"\"a\\qb\"", "1:3", "invalid escape character 'q'"},
        {"\"\\u12g4\"", "1:2", "invalid \\u escape"},
        {"\"\\u12", "1:2", "invalid \\u escape"},
        {"\"\\ud800\"", "1:2", "unpaired surrogate"},
        {"\"\\udc00\"", "1:2", "unpaired surrogate"},
        {"\"\\ud800\\u0041\"", "1:2", "unpaired surrogate"},
        {"\"a\tb\"", "1:3", "control character in string"},
        {"\"\xFF\"", "1:2", "invalid UTF-8"},
        {"\"\xC0\xAF\"", "1:2", "invalid UTF-8"},
        {"\"\xED\xA0\x80\"", "1:2", "invalid UTF-8"},
        {"\"\xE2\x82", "1:2", "invalid UTF-8"},
        {"01", "1:1", "invalid number"},
        {"-", "1:1", "invalid number"},
        {"[1.]", "1:2", "invalid number"},
        {"1e", "1:1", "invalid number"},
        {"[1.5.2]", "1:2", "invalid number"},
        {"0x1F", "1:1", "invalid number"},
        {"{\"w\": 12px}", "1:7", "invalid number"},
        {"1e999", "1:1", "number out of range"},
        {"[-1e400]", "1:2", "number out of range"},
        {"tru", "1:1", "invalid literal 'tru'"},
        {"[NaN]", "1:2", "invalid literal 'NaN'"},
        {"{\"a\": Infinity}", "1:7", "invalid literal 'Infinity'"},
        {"[1] 2", "1:5", "expected end of file"},
        {"{\"a\":1}\n/", "2:1", "expected end of file"},
        {"/* open\n", "1:1", "unterminated comment"},
        {"[1, /* open", "1:5", "unterminated comment"},
        {"{\"a\": /* x */ }", "1:15", "expected a value, found '}'"},
        {"[,1]", "1:2", "expected a value, found ','"},
        {"+1", "1:1", "expected a value, found '+'"},
        {"[.5]", "1:2", "expected a value, found '.'"},
        {"'single'", "1:1", "expected a value, found '''"},
        {std::string("[\0]", 3), "1:2", "found byte 0x00"},
        {"[\xEF\xBB\xBF]", "1:2", "expected a value, found '\xEF\xBB\xBF'"},
        {"\xC3", "1:1", "found byte 0xC3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input: " + c.text);
        try {
            JsonDocument::Parse(c.text, "bad.json");
            // ADD_FAILURE records the failure and carries on, so one row that wrongly parses does
            // not hide the rows after it.
            ADD_FAILURE() << "parsed without error";
        } catch (const JsonError& e) {
            EXPECT_EQ(PosText(e.pos()), c.where);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
            // what() must be made of exactly the parts that the accessors return.
            EXPECT_EQ(std::string(e.what()), "bad.json:" + PosText(e.pos()) + ": " + e.message());
        }
    }
}

TEST(JsonDocumentTest, LimitsNesting) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    auto doc = JsonDocument::Parse(nested(JsonDocument::kMaxDepth), "deep.json");
    // Three steps down from the root is the fourth bracket, hence column 4.
    EXPECT_EQ(PosText(doc.PosOf("/0/0/0")), "1:4");
    try {
        JsonDocument::Parse(nested(JsonDocument::kMaxDepth + 1), "deep.json");
        FAIL() << "parsed without error";
    } catch (const JsonError& e) {
        // The limit itself is accepted. The error points at the first bracket beyond it, in column
        // 257 when the limit is 256.
        EXPECT_EQ(PosText(e.pos()), "1:" + std::to_string(JsonDocument::kMaxDepth + 1));
        EXPECT_NE(e.message().find("nested deeper than 256"), std::string::npos) << e.message();
    }
    // Far deeper than the limit must still end in an error, not a stack overflow.
    std::string objects;
    // The objects are never closed, so the parser must give up because of the depth or the early
    // end, and either way with a JsonError.
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_THROW(JsonDocument::Parse(objects, "deep.json"), JsonError);
}

// Every truncation and many corruptions of a real file either parse or give a placed JsonError.
TEST(JsonDocumentTest, NeverFailsOtherwiseOnDamagedText) {
    // The added line is a comment until an edit damages its slashes. It then puts escapes, a lone
    // surrogate, numbers and empty brackets in the parser's way.
    const std::string text = std::string(kScene) + "// \"\\u00e9\" \\ud83d 1e5 -0.5 [] {}\n";
    // Catches JsonError alone, so any other exception leaves the lambda and fails the test. An
    // input that still parses is fine as well.
    auto check = [](const std::string& input) {
        try {
            JsonDocument::Parse(input, "damaged.json");
        } catch (const JsonError& e) {
            EXPECT_GE(e.pos().line, 1) << input;
            EXPECT_GE(e.pos().column, 1) << input;
        }
    };
    // Runs from the empty text to the whole one. Cuts are made by byte, so some fall inside a
    // two-byte character such as "é".
    for (size_t length = 0; length <= text.size(); ++length) check(text.substr(0, length));
    const char bytes[] = "{}[]:,\"\\/*-.0e9tun \n\t\x00\x80\xC3\xFF";
    // The length comes from sizeof because the list contains a zero byte, where a plain C string
    // would end. The one subtracted is the literal's own terminator.
    const std::string alphabet(bytes, sizeof bytes - 1);
    // The fixed seed yields the same numbers on each run, so a failing input can be produced
    // again.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string damaged = text;
        // One to three edits, each replacing, inserting or erasing a byte. Three erasures cannot
        // empty a text of this length, so the remainder by size() below never divides by zero.
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            size_t at = random() % damaged.size();
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0: damaged[at] = c; break;
                case 1: damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: damaged.erase(at, 1); break;
            }
        }
        check(damaged);
    }
}

class JsonDocumentLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory. Tests within one process reuse the path, which TearDown removes after each.
        dir_ = std::filesystem::temp_directory_path() / ("json-document-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the file. Binary mode keeps the line ends, and so the positions,
        // as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(JsonDocumentLoadTest, LoadsAFileAndNamesItInErrors) {
    auto path = Write("good.json", "{\n  \"a\": [1, 2]\n}\n");
    auto doc = JsonDocument::Load(path);
    EXPECT_EQ(doc.root()["a"][1], 2);
    // The file name in positions is the path given to Load, not just its last part. The 2 is the
    // twelfth character of the second line.
    EXPECT_EQ(doc.Where("/a/1"), path.string() + ":2:12");

    auto bad = Write("bad.json", "{\n  \"a\": [1, 2,]\n}\n");
    try {
        JsonDocument::Load(bad);
        FAIL() << "loaded without error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()), bad.string() + ":2:13: trailing comma");
    }
}

TEST_F(JsonDocumentLoadTest, UnreadableFilesAreReportedAsSuch) {
    // One path does not exist. The other is the directory itself, which does exist, so checking
    // for existence would not be enough to refuse it.
    for (const auto& path : {dir_ / "missing.json", dir_}) {
        try {
            JsonDocument::Load(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const JsonError& e) {
            // Line and column are 0 because no text was read. Positions in parsed text start at 1,
            // so the two cases cannot be confused.
            EXPECT_EQ(std::string(e.what()), path.string() + ":0:0: cannot read file");
            EXPECT_EQ(e.pos().line, 0);
        }
    }
}

}  // namespace
}  // namespace engine
