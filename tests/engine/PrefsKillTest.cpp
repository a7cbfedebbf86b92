#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// A child writes saves as fast as it can and is killed at a random moment, again and again.
// After every kill the save opens without complaint and holds a prefix of the writes: each
// value the counter says was written is there, and nothing past the one write in flight.
TEST(PrefsKillTest, KilledWritersLeaveAPrefixOfTheirWrites) {
    const int kills = std::getenv("MIA_KILLS") ? std::atoi(std::getenv("MIA_KILLS")) : 25;
    const fs::path folder = fs::temp_directory_path() / ("mia-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    std::mt19937 random(1234);
    int written = 0;  // what the save held before this round
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Prefs::Close();
        ::fflush(nullptr);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!Prefs::Open(folder)) ::_exit(3);
            for (int i = Prefs::GetInt("count") + 1;; ++i) {
                Prefs::SetString("w" + std::to_string(i), std::string(static_cast<size_t>(i % 300), 'x') + std::to_string(i));
                Prefs::SetInt("count", i);
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << status;

        errors.clear();
        ASSERT_TRUE(Prefs::Open(folder));
        EXPECT_TRUE(errors.empty()) << errors.front();
        const int count = Prefs::GetInt("count");
        EXPECT_GE(count, written) << "a committed write was lost";
        for (int i = 1; i <= count; ++i) {
            std::string value = Prefs::GetString("w" + std::to_string(i), "missing");
            ASSERT_EQ(value, std::string(static_cast<size_t>(i % 300), 'x') + std::to_string(i)) << "write " << i;
        }
        // At most the write in flight lies past the counter.
        EXPECT_FALSE(Prefs::HasKey("w" + std::to_string(count + 2)));
        written = count;
    }
    Prefs::Close();
    engine::Log::RemoveSink(sink);
    fs::remove_all(folder);
    EXPECT_GT(written, 0) << "the writers never got to write";
}

}  // namespace
