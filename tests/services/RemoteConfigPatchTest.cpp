/*
 * Tests ConfigTools::ApplyPatch, which merges a JSON patch into a configuration tree and, when
 * asked to save, keeps the patch, a counter-patch and two Prefs keys. This saved state links one
 * call to the next: it lets a later call recognise the same patch or undo the earlier one first. A
 * test that passes the same tree again plays a second patch within one run, while a new Original()
 * plays the next run over the state already saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "services/RemoteConfig/ConfigTools.h"

namespace {

namespace fs = std::filesystem;
using Palvane::ConfigTools;
using Tree = ConfigTools::Tree;

// Patch files in a fresh folder, saves in a SQLite store inside it, and the log lines.
class RemotePatch : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("mia-patch-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(engine::Prefs::Open(folder));
        // Errors are kept apart so that a test can demand that there are none. The other levels,
        // warnings included, land in infos.
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
            (level == engine::LogLevel::Error ? errors : infos) += text + "\n";
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        // The store lies inside the folder, so it is closed before the folder is removed.
        engine::Prefs::Close();
        fs::remove_all(folder);
    }
    // A missing file reads as empty text, which Tree::parse rejects with an exception, so a lost
    // counter-patch cannot pass for an empty one.
    std::string Read(const char* name) const {
        std::ifstream in(folder / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A freshly loaded configuration, as every run starts from the data files.
    static Tree Original() {
        // Holds nested trees, numbers and text, so that tests can replace one kind of value with
        // another.
        return Tree::parse(R"({"ads": {"interval": 30, "frequency": 1, "banner": {"enabled": true}},
                               "title": "Mia", "level": 5})");
    }

    engine::World world;
    fs::path folder;
    int sink = 0;
    std::string infos, errors;
};

TEST_F(RemotePatch, FirstPatchSavesFilesAndKeysAndIdenticalPatchAppliesOnce) {
    Tree config = Original();
    const std::string patch = R"({"ads": {"interval": 60, "banner": {"enabled": false}}, "newKey": 7})";
    ConfigTools::ApplyPatch(config, patch, true, folder);

    EXPECT_EQ(config["ads"]["interval"], 60);
    // The patch does not name frequency, so it survives: the merge descends into ads key by key
    // and does not replace the whole tree.
    EXPECT_EQ(config["ads"]["frequency"], 1);
    EXPECT_EQ(config["ads"]["banner"]["enabled"], false);
    EXPECT_EQ(config["newKey"], 7);
    // The text is saved unchanged and its id is the MD5 of that same text, so even a change in
    // spacing makes another patch.
    EXPECT_EQ(Read(ConfigTools::lastPatchFile), patch);
    EXPECT_EQ(engine::Prefs::GetString(ConfigTools::lastPatchIdKey), ConfigTools::Md5Hex(patch));
    // The hash is that of the tree after the patch. It lets a later call tell a tree that is
    // already patched from a freshly loaded one.
    EXPECT_EQ(engine::Prefs::GetString(ConfigTools::patchedConfigHashKey), ConfigTools::ConfigHash(config));
    // The known MD5 of empty input pins both the algorithm and the lower-case hex form.
    EXPECT_EQ(ConfigTools::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");

    // The counter-patch holds the pre-patch values of exactly the touched keys (null: was absent).
    Tree counter = Tree::parse(Read(ConfigTools::lastCounterPatchFile));
    EXPECT_EQ(counter, Tree::parse(R"({"ads": {"interval": 30, "banner": {"enabled": true}}, "newKey": null})"));
    Tree restored = config;
    // Merging null has to remove newKey. Stored as a null value, it would leave a key that
    // Original() does not have.
    ConfigTools::Merge(restored, counter);
    EXPECT_EQ(restored, Original());

    const Tree before = config;
    // The tree and the patch both match the saved state, so this call only logs.
    ConfigTools::ApplyPatch(config, patch, true, folder);
    EXPECT_EQ(config, before);
    EXPECT_NE(infos.find("New patch is identical to currently applied one"), std::string::npos);
    EXPECT_TRUE(errors.empty()) << errors;
}

// A later patch replaces the earlier one instead of stacking on it, and its counter-patch still
// leads back to the configuration as it was before either.
TEST_F(RemotePatch, SecondPatchUndoesTheFirstThroughTheCounterPatch) {
    Tree config = Original();
    ConfigTools::ApplyPatch(config, R"({"ads": {"interval": 60}, "title": "Patched", "extra": {"a": 1}})", true, folder);
    // The first call left the counter-patch {"ads": {"interval": 30}, "title": "Mia", "extra":
    // null}. Merging it gives Original() again, and only then does the new patch go in.
    ConfigTools::ApplyPatch(config, R"({"ads": {"frequency": 3}, "title": "Again", "level": 9})", true, folder);

    Tree expected = Original();
    expected["ads"]["frequency"] = 3;
    expected["title"] = "Again";
    expected["level"] = 9;
    EXPECT_EQ(config, expected);  // interval back to 30, "extra" gone

    Tree counter = Tree::parse(Read(ConfigTools::lastCounterPatchFile));
    // The title is "Mia" and not "Patched", because the new counter-patch is taken after the first
    // patch was undone.
    EXPECT_EQ(counter, Tree::parse(R"({"ads": {"frequency": 1}, "title": "Mia", "level": 5})"));
    ConfigTools::Merge(config, counter);
    EXPECT_EQ(config, Original());
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(RemotePatch, MissingCounterPatchRefusesTheMergeUntilTheConfigurationIsRebuilt) {
    Tree config = Original();
    ConfigTools::ApplyPatch(config, R"({"level": 6})", true, folder);
    // The saved keys still say that this tree is patched, but the means to undo it is gone.
    fs::remove(folder / ConfigTools::lastCounterPatchFile);

    const Tree patched = config;
    ConfigTools::ApplyPatch(config, R"({"level": 7})", true, folder);
    // The level stays 6. Merging 7 over it would record 6 as the original value and lose the real
    // 5.
    EXPECT_EQ(config, patched);
    EXPECT_NE(errors.find("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!"), std::string::npos);

    // The next run loads the unpatched configuration: its hash differs, so the patch applies
    // directly with a fresh counter-patch.
    errors.clear();
    Tree nextRun = Original();
    ConfigTools::ApplyPatch(nextRun, R"({"level": 7})", true, folder);
    EXPECT_EQ(nextRun["level"], 7);
    EXPECT_EQ(Tree::parse(Read(ConfigTools::lastCounterPatchFile)), Tree::parse(R"({"level": 5})"));
    EXPECT_TRUE(errors.empty()) << errors;
}

// Every run starts from the data files, so the unchanged patch of the last run applies again.
TEST_F(RemotePatch, UnchangedPatchAppliesAgainToAFreshlyLoadedConfiguration) {
    const std::string patch = R"({"ads": {"interval": 45}})";
    Tree firstRun = Original();
    ConfigTools::ApplyPatch(firstRun, patch, true, folder);
    Tree secondRun = Original();
    ConfigTools::ApplyPatch(secondRun, patch, true, folder);
    EXPECT_EQ(secondRun, firstRun);
    // Comparing the patch id alone would skip this call and leave the second run at interval 30.
    EXPECT_EQ(infos.find("identical"), std::string::npos);
    EXPECT_EQ(Tree::parse(Read(ConfigTools::lastCounterPatchFile)), Tree::parse(R"({"ads": {"interval": 30}})"));
}

// A tree patched over a plain value (and a plain value over a tree) restores the original.
TEST_F(RemotePatch, CounterPatchRestoresValuesReplacedByTreesAndTheOtherWayRound) {
    Tree config = Original();
    // The counter-patch now has to hold 5 for level and the complete ads tree, since both were
    // replaced as a whole.
    ConfigTools::ApplyPatch(config, R"({"level": {"number": 1}, "ads": 0})", true, folder);
    EXPECT_EQ(config["level"], Tree::parse(R"({"number": 1})"));
    // Undoing must put 5 in place of the tree {"number": 1} and rebuild ads from 0. A merge that
    // only added keys to what is there would leave remains.
    ConfigTools::ApplyPatch(config, R"({"title": "Other"})", true, folder);
    Tree expected = Original();
    expected["title"] = "Other";
    EXPECT_EQ(config, expected);
}

TEST_F(RemotePatch, BadInputIsLoggedAndChangesNothing) {
    struct Case {
        const char* name;
        std::string patch;
    };
    // The rows fail for different reasons: a cut-off document, valid JSON of the wrong kind, no
    // document at all, and a number out of range.
    const Case cases[] = {{"broken text", R"({"level": )"}, {"not an object", "[1, 2]"}, {"empty", ""},
                          {"number beyond a double", R"({"a": 1e400})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        Tree config = Original();
        EXPECT_FALSE(ConfigTools::ApplyPatch(config, c.patch, true, folder));
        EXPECT_EQ(config, Original());
        EXPECT_FALSE(errors.empty());
        // The rows share one folder, so a file written by any of them would show here.
        EXPECT_FALSE(fs::exists(folder / ConfigTools::lastPatchFile));
    }

    // A broken counter-patch on disk is refused like a missing one.
    Tree config = Original();
    ConfigTools::ApplyPatch(config, R"({"level": 6})", true, folder);
    // The temporary stream is flushed and closed at the end of the statement, so the next call
    // reads the broken text.
    std::ofstream(folder / ConfigTools::lastCounterPatchFile) << "{ broken";
    errors.clear();
    ConfigTools::ApplyPatch(config, R"({"level": 8})", true, folder);
    // The first patch stays in force: 8 is not merged, because 6 cannot be undone.
    EXPECT_EQ(config["level"], 6);
    EXPECT_NE(errors.find("counter-patch"), std::string::npos);
}

TEST_F(RemotePatch, SaveFailureIsLoggedAndThePatchStillAppliesInMemory) {
    // A plain file stands where the patch folder should be, so files cannot be created below it,
    // whatever rights the user has.
    const fs::path notAFolder = folder / "file";
    std::ofstream(notAFolder) << "x";
    Tree config = Original();
    ConfigTools::ApplyPatch(config, R"({"level": 6})", true, notAFolder);
    EXPECT_EQ(config["level"], 6);
    EXPECT_NE(errors.find("Could not save patch on the disk because of I/O Exception"), std::string::npos);
    // An id without its files would send a later call looking for a counter-patch that was never
    // written.
    EXPECT_EQ(engine::Prefs::GetString(ConfigTools::lastPatchIdKey), "");
}

TEST_F(RemotePatch, TemporaryPatchLeavesNoFilesOrKeys) {
    Tree config = Original();
    // With false the merge happens in memory only, and nothing is left from which a later call
    // could undo it.
    ConfigTools::ApplyPatch(config, R"({"level": 6})", false, folder);
    EXPECT_EQ(config["level"], 6);
    EXPECT_FALSE(fs::exists(folder / ConfigTools::lastPatchFile));
    EXPECT_FALSE(engine::Prefs::HasKey(ConfigTools::lastPatchIdKey));
}

}  // namespace
