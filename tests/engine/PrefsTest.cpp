/*
 * Exercises the key-value store against real SQLite files: round trips by type, damaged or
 * unwritable saves, batches, write reports and processes that end without closing. The store is
 * shared by the whole process, so the fixture closes it and clears its observer before and after
 * each test, and gathers error-level log lines in `errors`. Tests of persistence write, close,
 * open the same folder again and then read, so that the values have to come from disk. Helpers
 * forge damaged files, or read the save over a second SQLite connection to see what is committed.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// A file that cannot be opened reads as an empty string, not as a failure, so a caller that relies
// on the contents has to check for emptiness itself.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating means a shorter file leaves no tail of the old one. The parent folder must already
// exist, because the stream creates only the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The standard fixes the output of mt19937 for a given seed, so a damaged file has the same bytes
// on every run. Different seeds give files that can be told apart later.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A failed ASSERT leaves only this helper, not the test that called it; gtest also needs the
// function to return void for that.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // The store and its observer outlive a single test, so both are reset before anything here
        // is set up.
        Prefs::Close();
        Prefs::SetWriteObserver(nullptr);
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps runs at the same time, or leftovers of an earlier run, from
        // sharing a folder. Nothing is created here: a test that places files before opening the
        // store must create the folder first.
        folder = fs::temp_directory_path() /
                 ("mia-prefs-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        // The old echo setting is kept so that TearDown can put it back; the tests provoke errors
        // on purpose.
        echo = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        // Lines below error level are dropped; a test that wants them adds its own sink.
        sinkId = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }

    // The store is closed before the folder is removed, so that no connection still has files open
    // in it. The error_code overload reports a failed removal in `ec` and does not throw.
    void TearDown() override {
        Prefs::Close();
        Prefs::SetWriteObserver(nullptr);
        engine::Log::RemoveSink(sinkId);
        engine::Log::SetEcho(echo);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A real save with enough values to fill several pages.
    std::string MakeSave(const fs::path& at) {
        // The values alone come to 200 * 100 = 20000 bytes. Closing before the read brings the
        // writes into the main file, so the returned bytes are a whole save. The store is left
        // closed.
        EXPECT_TRUE(Prefs::Open(at));
        for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
        Prefs::Close();
        return ReadBytes(at / "prefs.sqlite");
    }

    fs::path folder;
    // Text of the error-level lines logged since SetUp or the last clear().
    std::vector<std::string> errors;
    int sinkId = 0;
    bool echo = true;
};

TEST_F(PrefsTest, ValuesOfEachTypeSurviveReopen) {
    const std::pair<const char*, int> ints[] = {
        {"int.zero", 0}, {"int.negative", -1}, {"int.min", std::numeric_limits<int>::min()}, {"int.max", std::numeric_limits<int>::max()}};
    // These are values that a careless conversion to text or back would lose: fractions that need
    // enough digits, the sign of zero, the smallest denormal, and the two that are not finite
    // numbers.
    const std::pair<const char*, float> floats[] = {
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.negativeZero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.minusInfinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
    };
    // The length 12 is 6 + 1 + 5 and has to be passed, since a string built from the bare literal
    // would stop at the NUL.
    const std::pair<const char*, std::string> strings[] = {
        {"string.empty", ""},
        {"string.plain", "Mia"},
        {"string.utf8", "caf\xC3\xA9 \xE2\x9C\x93"},
        {"string.nul", std::string("before\0after", 12)},
        {"string.long", std::string(100000, 'x')},
    };

    const fs::path at = folder / "nested" / "deeper";  // missing folders are created
    ASSERT_TRUE(Prefs::Open(at));
    for (auto& [key, value] : ints) Prefs::SetInt(key, value);
    for (auto& [key, value] : floats) Prefs::SetFloat(key, value);
    for (auto& [key, value] : strings) Prefs::SetString(key, value);
    Prefs::SetInt("switched", 1);
    Prefs::SetString("switched", "now text");  // a new type replaces the old value
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    ASSERT_TRUE(fs::is_regular_file(at / "prefs.sqlite"));

    ASSERT_TRUE(Prefs::Open(at));
    // The default 7 is none of the stored numbers, so a value that was lost cannot pass by
    // accident.
    for (auto& [key, value] : ints) EXPECT_EQ(Prefs::GetInt(key, 7), value) << key;
    for (auto& [key, value] : floats) {
        float read = Prefs::GetFloat(key, 7.0f);
        // NaN never equals itself, so it is only checked for being NaN. The others are compared by
        // bits, because -0.0f == 0.0f would hide a lost sign.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(read)) << key;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << key << " read " << read;
    }
    for (auto& [key, value] : strings) EXPECT_EQ(Prefs::GetString(key, "default"), value) << key;
    EXPECT_EQ(Prefs::GetString("switched"), "now text");
    // Reading the key as an int gives the default, so the earlier 1 is not kept beside the text.
    EXPECT_EQ(Prefs::GetInt("switched", 7), 7);
    EXPECT_TRUE(errors.empty());
}

// A getter answers only for the type that was stored and otherwise returns the caller's default.
// For example \"int\" holds 5, yet GetFloat gives -1.5 and not 5.0.
TEST_F(PrefsTest, TypeMismatchReturnsDefault) {
    Prefs::OpenInMemory();
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "text");
    Prefs::SetString("numericText", "42");

    // One row per key, with what each of the three getters must return. The defaults -1, -1.5 and
    // \"default\" differ from every stored value, so it is clear which of the two came back.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 5, -1.5f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.5f, "text"},
        {"numericText", -1, -1.5f, "42"},  // text is never read as a number
        {"missing", -1, -1.5f, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Prefs::GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(Prefs::GetString(c.key, "default"), c.asString);
        // HasKey ignores the type. Wrapping the key in a std::string compares the text, where two
        // char pointers would compare addresses.
        EXPECT_EQ(Prefs::HasKey(c.key), std::string(c.key) != "missing");
    }
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    ASSERT_TRUE(Prefs::Open(folder));
    Prefs::SetInt("level", 4);
    Prefs::SetString("name", "Mia");
    Prefs::SetFloat("volume", 0.5f);
    EXPECT_TRUE(Prefs::HasKey("level"));
    EXPECT_FALSE(Prefs::HasKey("Level"));  // keys are case sensitive

    Prefs::DeleteKey("level");
    Prefs::DeleteKey("missing");  // harmless
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);

    // The second look after a reopen shows that the deletion reached the file and not just the
    // open store, and that it left the other keys alone.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder));
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_EQ(Prefs::GetString("name"), "Mia");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder));
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::SetInt("level", 1);  // still writable after clearing
    EXPECT_EQ(Prefs::GetInt("level"), 1);
    EXPECT_TRUE(errors.empty());
}

// Keys and values full of SQL syntax and wildcards must come back unchanged, which holds only if
// they are passed as data and never become part of a statement or a pattern.
TEST_F(PrefsTest, KeysAndValuesAreStoredLiterally) {
    const std::string keys[] = {
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "\"quoted\"",
        "it's",
        "a%",
        "a_",
        "?1",
        "key = ?1 OR 1=1",
        "",
        " padded ",
        "line\nbreak",
    };
    ASSERT_TRUE(Prefs::Open(folder));
    // Each value carries the index of its key, so a mix-up between keys shows: \"a%\" has index 4
    // and stores '4'); -- with the leading quote.
    for (size_t i = 0; i < std::size(keys); ++i) Prefs::SetString(keys[i], "'" + std::to_string(i) + "'); --");
    Prefs::SetString("abc", "plain");
    // No such key was stored. Spliced into a statement, this text would make the condition true
    // for every row, and the reads below would then find nothing.
    Prefs::DeleteKey("' OR '1'='1");
    // As a pattern, this would also take \"a_\" and \"abc\", which are both read back further
    // down.
    Prefs::DeleteKey("a%");  // not a pattern: only that key goes
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(folder));
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        if (keys[i] == "a%") {
            EXPECT_FALSE(Prefs::HasKey(keys[i]));
            continue;
        }
        EXPECT_EQ(Prefs::GetString(keys[i], "missing"), "'" + std::to_string(i) + "'); --");
    }
    EXPECT_EQ(Prefs::GetString("abc"), "plain");
    // \"ab\" was never written; it would be found only if the stored \"a_\" were matched as a
    // wildcard.
    EXPECT_FALSE(Prefs::HasKey("ab"));
    EXPECT_TRUE(errors.empty());
}

// Whatever is wrong with the file, Open succeeds with an empty store, logs one error and keeps the
// old bytes under another name. The cases go from files that are no database at all to valid
// databases with the wrong tables.
TEST_F(PrefsTest, UnreadableSaveIsMovedAsideAndStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;  // leaves a bad prefs.sqlite at `file`
    };
    const Case cases[] = {
        {"random bytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(5000, 1)); }},
        {"text file", [](const fs::path& file) { WriteBytes(file, "level=3\n"); }},
        {"header kept, rest garbage",
         [this](const fs::path& file) {
             // The good save is made in a scratch folder of its own, so the case's folder holds
             // nothing but the spoiled file.
             std::string bytes = MakeSave(folder / "scratch1");
             auto garbage = RandomBytes(bytes.size(), 2);
             // The first 100 bytes are the SQLite file header. With them intact the file still
             // looks like a database, and the damage starts right behind them.
             std::copy(garbage.begin() + 100, garbage.end(), bytes.begin() + 100);
             WriteBytes(file, bytes);
         }},
        {"schema kept, data pages garbage",  // only a full read at open finds this one
         [this](const fs::path& file) {
             std::string bytes = MakeSave(folder / "scratch2");
             // The page size is stored big-endian in bytes 16 and 17: 0x10 0x00 gives 16 * 256 =
             // 4096. The casts matter because a plain char may be signed, and a byte of 0x80 or
             // more would turn negative.
             size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
             ASSERT_GT(bytes.size(), 2 * pageSize);
             auto garbage = RandomBytes(bytes.size(), 3);
             // The schema lies in the first page, so the copy starts at the second; the table
             // still looks right while its rows are garbage.
             std::copy(garbage.begin() + pageSize, garbage.end(), bytes.begin() + pageSize);
             WriteBytes(file, bytes);
         }},
        {"prefs table of another layout",
         [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE prefs (name TEXT, score INTEGER); INSERT INTO prefs VALUES ('a', 1);"); }},
        {"another program's database", [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE scores (name TEXT);"); }},
    };

    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = folder / ("case" + std::to_string(index++));
        const fs::path file = at / "prefs.sqlite";
        const fs::path moved = at / "prefs.sqlite.corrupt";
        fs::create_directories(at);
        c.spoil(file);
        // Read before Open, which moves the file away.
        const std::string original = ReadBytes(file);
        ASSERT_FALSE(original.empty());
        // Cleared only after spoiling, because some cases open and close the store themselves to
        // make a save.
        errors.clear();

        EXPECT_TRUE(Prefs::Open(at));
        // An ASSERT, since the lines below index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(moved.string()), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line: " << errors[0];
        // The comparison sits inside EXPECT_TRUE so that a mismatch does not print kilobytes of
        // binary data.
        EXPECT_TRUE(ReadBytes(moved) == original) << "the moved file does not hold the original bytes";

        // The text file said level=3 and the scratch saves held key1, so these two reads show that
        // nothing was salvaged from the old contents.
        EXPECT_EQ(Prefs::GetInt("level", 1), 1);
        EXPECT_FALSE(Prefs::HasKey("key1"));
        Prefs::SetInt("level", 3);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(at));
        EXPECT_EQ(Prefs::GetInt("level", 1), 3);
        Prefs::Close();
        EXPECT_EQ(errors.size(), 1u);  // the fresh store opens cleanly
    }
}

TEST_F(PrefsTest, LaterCorruptionNeverOverwritesAnEarlierMovedFile) {
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite";
    const std::string garbage[] = {RandomBytes(3000, 10), RandomBytes(3000, 11), RandomBytes(3000, 12)};
    for (const auto& bytes : garbage) {
        // This replaces the working store that the previous round left behind, so each Open meets
        // a damaged file again.
        WriteBytes(file, bytes);
        EXPECT_TRUE(Prefs::Open(folder));
        Prefs::SetInt("level", 2);
        Prefs::Close();
    }
    EXPECT_TRUE(ReadBytes(folder / "prefs.sqlite.corrupt") == garbage[0]);
    EXPECT_TRUE(ReadBytes(folder / "prefs.sqlite.corrupt.1") == garbage[1]);
    EXPECT_TRUE(ReadBytes(folder / "prefs.sqlite.corrupt.2") == garbage[2]);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("prefs.sqlite.corrupt.2"), std::string::npos) << errors[2];
}

// When the folder cannot be used, Open returns false and logs one error, but leaves a working
// store in memory, so callers can go on reading and writing.
TEST_F(PrefsTest, UnusableFolderFallsBackToMemory) {
    fs::create_directories(folder);
    const fs::path blocker = folder / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const fs::path lockedOut = folder / "saves";
    fs::create_directories(lockedOut / "prefs.sqlite");  // cannot be opened, and is not a damaged save

    // The first path runs through a regular file, so its folder cannot be created. The second has
    // a directory where the save file belongs.
    for (const fs::path& at : {blocker / "saves", lockedOut}) {
        SCOPED_TRACE(at.string());
        errors.clear();
        EXPECT_FALSE(Prefs::Open(at));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(at.string()), std::string::npos) << errors[0];
        EXPECT_TRUE(Prefs::IsOpen());
        Prefs::SetInt("level", 5);
        EXPECT_EQ(Prefs::GetInt("level"), 5);
        Prefs::Close();
    }
    // What stood in the way is untouched: the blocking file keeps its text, and the directory is
    // neither replaced nor moved aside like a damaged save.
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(lockedOut / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(lockedOut / "prefs.sqlite.corrupt"));
}

// A store that opened itself on first use goes away with ResetAll, while one opened by an explicit
// call stays open with its values.
TEST_F(PrefsTest, NewProcessDropsOnlyTheAutomaticStore) {
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("level", 2);  // first use opens a store in memory
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    engine::ProcessStatics::ResetAll();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(Prefs::HasKey("level"));

    ASSERT_TRUE(Prefs::Open(folder));
    Prefs::SetInt("level", 3);
    engine::ProcessStatics::ResetAll();
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("level"), 3);

    Prefs::OpenInMemory();  // always empty, whatever was open before
    EXPECT_FALSE(Prefs::HasKey("level"));
    Prefs::SetInt("level", 4);
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(PrefsTest, WriteObserverSeesCommittedWrites) {
    using Write = std::tuple<std::string, std::string, bool>;
    std::vector<Write> writes;
    // Holds one entry per report: whether the store already agreed with it at that moment.
    std::vector<bool> visible;
    Prefs::OpenInMemory();
    Prefs::SetWriteObserver([&](const std::string& key, const std::string& text, bool deleted) {
        writes.emplace_back(key, text, deleted);
        // True when presence and report agree: after a set the key exists and `deleted` is false,
        // after a delete it is the other way round.
        visible.push_back(Prefs::HasKey(key) != deleted);  // already committed when reported
    });

    Prefs::SetInt("coins", 42);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetFloat("third", 1.0f / 3.0f);
    Prefs::SetString("name", "Mia");
    Prefs::DeleteKey("coins");
    Prefs::DeleteKey("missing");  // nothing deleted, nothing reported
    Prefs::DeleteAll();

    // DeleteAll reports each remaining key as its own deletion, in key order (name, third, volume)
    // and not in the order written. The digits for a third are taken from the report itself, so
    // what is checked is that they parse back to the same float, a few lines down.
    const std::vector<Write> expected = {
        {"coins", "42", false}, {"volume", "0.1", false}, {"third", std::get<1>(writes.at(2)), false},
        {"name", "Mia", false}, {"coins", "", true},      {"name", "", true},
        {"third", "", true},    {"volume", "", true},
    };
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(std::strtof(std::get<1>(writes.at(2)).c_str(), nullptr), 1.0f / 3.0f);
    EXPECT_TRUE(std::all_of(visible.begin(), visible.end(), [](bool v) { return v; }));

    // An observer may remove itself while it runs.
    writes.clear();
    // The observer records first and then clears itself, so \"a\" is reported and \"b\" goes
    // unseen.
    Prefs::SetWriteObserver([&](const std::string& key, const std::string&, bool) {
        writes.emplace_back(key, "", false);
        Prefs::SetWriteObserver(nullptr);
    });
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    EXPECT_EQ(writes, (std::vector<Write>{{"a", "", false}}));
}

TEST_F(PrefsTest, PersistentDataPathFollowsSettingThenEnvironment) {
    // The value is copied, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    // Null removes the variable, which is a different case from setting it to an empty string;
    // both appear in the table.
    auto put = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };

    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/mia", "/data/xdg/mia"},
        {nullptr, "/home/mia", "/home/mia/.local/share/mia"},
        {"", "/home/mia", "/home/mia/.local/share/mia"},
        {"relative/xdg", "/home/mia", "/home/mia/.local/share/mia"},  // only absolute paths count
    };
    for (const auto& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(engine::PersistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // An explicit path wins over the environment, and an empty one hands control back to it. The
    // last case left a relative XDG_DATA_HOME, so the path then comes from HOME.
    engine::SetPersistentDataPath("/saves/here");
    EXPECT_EQ(engine::PersistentDataPath(), fs::path("/saves/here"));
    engine::SetPersistentDataPath({});
    EXPECT_EQ(engine::PersistentDataPath(), fs::path("/home/mia/.local/share/mia"));

    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above are EXPECTs, so a failed one does not skip this.
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace

namespace {

// Runs `check` where file permissions bind: as root (CI) in a child that drops to an unprivileged
// user, otherwise in place. The child's exit status carries the result.
bool WithoutPrivileges(const std::function<bool()>& check) {
    // Root passes permission checks regardless of mode bits, so a read-only file would not stop
    // it; other users can run the check directly.
    if (::geteuid() != 0) return check();
    ::fflush(nullptr);
    // The flush before the fork keeps buffered output from being printed by both processes.
    pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: once the user id is dropped, the process may no longer change
        // its group. _exit then leaves without running the exit handlers copied from the parent.
        bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so a crash counts as failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A save the game may read but not write is played from; the first write that cannot be stored
// says so once, and the file on disk is left as it was.
TEST_F(PrefsTest, ReadOnlySaveIsPlayedFromAndUnstoredWritesAreLoggedOnce) {
    struct Case {
        const char* name;
        fs::perms file, dir;
    };
    // In the second case the file itself may be written, but SQLite cannot create its journal or
    // write-ahead file beside it.
    const Case cases[] = {
        {"read-only file", fs::perms(0444), fs::perms(0777)},
        {"read-only folder", fs::perms(0666), fs::perms(0555)},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = folder / ("case" + std::to_string(index++));
        ASSERT_TRUE(Prefs::Open(at));
        Prefs::SetInt("level", 7);
        Prefs::Close();
        const fs::path file = at / "prefs.sqlite";
        // The unprivileged user must be able to pass through the parent folder to reach the case's
        // folder.
        fs::permissions(folder, fs::perms(0755));
        fs::permissions(file, c.file);
        fs::permissions(at, c.dir);
        const std::string before = ReadBytes(file);
        // The check may run in a child process, where a failed EXPECT would never reach the
        // parent's results. So it folds everything into one bool and prints the log lines itself
        // when that is false.
        bool ok = WithoutPrivileges([&] {
            std::vector<std::string> lines;
            int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
            bool opened = Prefs::Open(at);
            int level = Prefs::GetInt("level", 1);
            Prefs::SetInt("level", 8);
            Prefs::SetInt("level", 9);
            int after = Prefs::GetInt("level", 1);
            Prefs::Close();
            engine::Log::RemoveSink(sink);
            int unstored = 0;
            for (auto& l : lines) unstored += l.find("cannot store 'level'") != std::string::npos;
            // Both writes fail to reach the file but only one line says so, and the second value,
            // 9, is still what the game reads back.
            bool fine = opened && level == 7 && after == 9 && unstored == 1;
            if (!fine)
                for (auto& l : lines) std::fprintf(stderr, "log: %s\n", l.c_str());
            return fine;
        });
        EXPECT_TRUE(ok);
        // Write permission returns to the folder so that TearDown can delete what is in it.
        fs::permissions(at, fs::perms(0755));
        fs::permissions(file, fs::perms(0644));
        EXPECT_TRUE(ReadBytes(file) == before);
    }
}

// An empty save file and a write-ahead file of garbage are each said in one line; the game starts.
TEST_F(PrefsTest, EmptySaveAndGarbageWriteAheadFileAreSaidInOneLine) {
    // This sink takes every level, so the counts below cover warnings and notes as well as errors.
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    // An empty save.
    fs::create_directories(folder / "empty");
    WriteBytes(folder / "empty" / "prefs.sqlite", "");
    EXPECT_TRUE(Prefs::Open(folder / "empty"));
    EXPECT_EQ(Prefs::GetInt("level", 1), 1);
    Prefs::Close();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("was empty"), std::string::npos) << lines[0];

    // A good save with a garbage write-ahead file beside it: the save's values stay, the garbage is kept aside.
    lines.clear();
    ASSERT_TRUE(Prefs::Open(folder / "wal"));
    Prefs::SetInt("level", 4);
    Prefs::Close();
    // SQLite looks for a write-ahead file under the save's name plus -wal. It is planted after a
    // clean Close, when the value 4 is already in the main file.
    const fs::path wal = folder / "wal" / "prefs.sqlite-wal";
    const std::string garbage = RandomBytes(4000, 7);
    WriteBytes(wal, garbage);
    EXPECT_TRUE(Prefs::Open(folder / "wal"));
    EXPECT_EQ(Prefs::GetInt("level", 1), 4);
    Prefs::Close();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a valid log"), std::string::npos) << lines[0];
    EXPECT_TRUE(ReadBytes(folder / "wal" / "prefs.sqlite-wal.corrupt") == garbage);
    engine::Log::RemoveSink(sink);
}

// What another connection sees in the save file: committed values only.
std::optional<std::string> ReadCommitted(const fs::path& file, const std::string& key) {
    // Returns nothing when the key is absent and also when the open or the query fails. The value
    // is read as text whatever its stored type, so an int 1 comes back as \"1\".
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Finalizing comes before closing, because sqlite3_close refuses while a statement is
        // still alive. A null statement from a failed prepare is accepted.
        sqlite3_finalize(statement);
    }
    // SQLite usually hands back a handle even when opening fails, so the close is outside the
    // success branch.
    sqlite3_close(db);
    return value;
}
}  // namespace

// Batches nest: the end of an inner one commits nothing, and all writes become visible to other
// connections when the outermost ends.
TEST_F(PrefsTest, BatchCommitsItsWritesTogetherWhenTheOutermostCloses) {
    ASSERT_TRUE(Prefs::Open(folder));
    const fs::path file = folder / "prefs.sqlite";
    std::vector<std::string> reported;
    Prefs::SetWriteObserver([&](const std::string& key, const std::string&, bool) { reported.push_back(key); });
    Prefs::SetInt("before", 1);
    {
        Prefs::Batch outer;
        Prefs::SetInt("level", 5);
        {
            Prefs::Batch inner;
            Prefs::SetString("name", "Mia");
            Prefs::DeleteKey("before");
        }
        // Inside the batch: its own reads see it, other readers do not yet.
        EXPECT_EQ(Prefs::GetInt("level"), 5);
        EXPECT_FALSE(Prefs::HasKey("before"));
        // The inner batch has already ended here, yet the second connection still sees the old
        // state: no \"level\", and \"before\" still 1.
        EXPECT_EQ(ReadCommitted(file, "level"), std::nullopt);
        EXPECT_EQ(ReadCommitted(file, "before"), "1");
        Prefs::DeleteAll();  // whole inside the batch too
        Prefs::SetInt("coins", 3);
    }
    EXPECT_EQ(ReadCommitted(file, "coins"), "3");
    EXPECT_EQ(ReadCommitted(file, "level"), std::nullopt);
    // The second \"before\" is its deletion, and the second \"level\" and \"name\" come from
    // DeleteAll, which finds \"before\" already gone.
    EXPECT_EQ(reported, (std::vector<std::string>{"before", "level", "name", "before", "level", "name", "coins"}));

    // Closing the store inside a batch still keeps its writes; Save commits at once.
    {
        Prefs::Batch batch;
        Prefs::SetInt("saved", 1);
        Prefs::Save();
        EXPECT_EQ(ReadCommitted(file, "saved"), "1");
        Prefs::SetInt("closed", 2);
        // The store closes while `batch` is still alive, so the batch's end then meets a closed
        // store and must not lose \"closed\".
        Prefs::Close();
    }
    ASSERT_TRUE(Prefs::Open(folder));
    EXPECT_EQ(Prefs::GetInt("closed"), 2);
    EXPECT_EQ(Prefs::GetInt("coins"), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, AProcessKilledAfterAWriteLosesNothing) {
    ASSERT_TRUE(Prefs::Open(folder));
    Prefs::SetInt("kept", 1);
    Prefs::Close();  // a connection must not cross a fork
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child uses plain checks and _exit, since a failed ASSERT would only return from the test
    // body and let a second copy of the test program run on.
    if (child == 0) {
        if (!Prefs::Open(folder)) _exit(1);
        Prefs::SetInt("kept", 2);
        Prefs::SetString("late", "written");
        _exit(0);  // no close, no checkpoint: as if killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(Prefs::Open(folder));
    // Reading 2 and not 1 shows that the child's commit was picked up from what it left on disk
    // without closing.
    EXPECT_EQ(Prefs::GetInt("kept"), 2);
    EXPECT_EQ(Prefs::GetString("late"), "written");
    EXPECT_TRUE(errors.empty());
}
