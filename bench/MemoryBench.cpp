#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figure.h"

extern char** environ;

namespace {

// Peak resident memory in kB of mia-sim playing level 1 for `seconds` of game time, its trace
// written to /dev/null (so every line is still made and written); 0 when the run failed.
long PeakKb(const std::string& binary, int seconds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {binary, "--level", "1", "--script", "wait " + std::to_string(seconds),
                                      "--trace", "/dev/null"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return 0;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return usage.ru_maxrss;  // kB on Linux
}

long Median(std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How much a long play grows the peak over a short one: level 1 for 600 s against 1 s of game
// time. Target: at most 2 MB more; the 1 s peak is shown beside it.
void BM_MemoryGrowthLevel1(benchmark::State& state) {
    const std::string binary = bench::SimBinary();
    std::vector<long> shortRuns, longRuns;
    for (auto _ : state) {
        long shortPeak = PeakKb(binary, 1);
        long longPeak = PeakKb(binary, 600);
        if (shortPeak == 0 || longPeak == 0) {
            state.SkipWithError("mia-sim failed");
            return;
        }
        shortRuns.push_back(shortPeak);
        longRuns.push_back(longPeak);
    }
    if (shortRuns.empty()) return;
    const double shortMb = Median(shortRuns) / 1024.0, longMb = Median(longRuns) / 1024.0;
    state.counters["peak_600s_MB"] = longMb;
    bench::Report(state, {"growth_MB", "MB more at 600 s than at 1 s", longMb - shortMb, 2.0, true, "1 s peak MB", shortMb});
}
BENCHMARK(BM_MemoryGrowthLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
