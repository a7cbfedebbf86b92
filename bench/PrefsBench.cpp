#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "bench/Figure.h"
#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path FreshFolder(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(std::random_device{}()));
}

// The simplest durable save there is: the whole store rewritten to a temporary file, synced,
// and renamed over the old one.
bool RewriteWhole(const fs::path& file, const std::string& text) {
    const fs::path temporary = fs::path(file) += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temporary.c_str(), file.c_str()) == 0;
}

double MedianMicros(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// One committed write to a store on disk: what a save costs the game.
void BM_PrefsSetInt(benchmark::State& state) {
    const fs::path folder = FreshFolder("mia-prefs-bench");
    if (!engine::Prefs::Open(folder)) {
        state.SkipWithError("could not open a store on disk");
        return;
    }
    int value = 0;
    for (auto _ : state) engine::Prefs::SetInt("level", ++value);
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsSetInt);

// A single write beside the naive whole-file rewrite, in the same folder and the same run.
// Target: the write's median at most 50 us and at least 10x faster than the rewrite.
void BM_PrefsWriteVsWholeFileRewrite(benchmark::State& state) {
    const fs::path folder = FreshFolder("mia-prefs-bench");
    if (!engine::Prefs::Open(folder)) {
        state.SkipWithError("could not open a store on disk");
        return;
    }
    // A save of the size the game keeps: a few dozen keys.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "key" + std::to_string(i) + "=" + std::to_string(i * 7919) + "\n";
    const fs::path naive = folder / "prefs.txt";
    std::vector<double> prefs, rewrite;
    int value = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        engine::Prefs::SetInt("level", ++value);
        auto b = Clock::now();
        if (!RewriteWhole(naive, text)) {
            state.SkipWithError("could not rewrite the file");
            break;
        }
        auto c = Clock::now();
        prefs.push_back(std::chrono::duration<double, std::micro>(b - a).count());
        rewrite.push_back(std::chrono::duration<double, std::micro>(c - b).count());
    }
    engine::Prefs::Close();
    const double ours = MedianMicros(prefs), theirs = MedianMicros(rewrite);
    bench::Report(state, {"prefs_us", "us per write (median)", ours, 50, true, "rewrite us", theirs});
    bench::Report(state, {"speedup", "x faster than rewrite", ours > 0 ? theirs / ours : 0, 10, false, "rewrite us", theirs});
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsWriteVsWholeFileRewrite)->Unit(benchmark::kMicrosecond);

// One logical save of many keys (the remote settings' cache holds 15) in one batch.
void BM_PrefsBatchOf15(benchmark::State& state) {
    const fs::path folder = FreshFolder("mia-prefs-bench");
    if (!engine::Prefs::Open(folder)) {
        state.SkipWithError("could not open a store on disk");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 15; ++i) keys.push_back("remote.key" + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
        engine::Prefs::Batch batch;
        for (const auto& key : keys) engine::Prefs::SetInt(key, ++value);
    }
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsBatchOf15)->Unit(benchmark::kMicrosecond);

}  // namespace
