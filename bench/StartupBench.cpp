#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figure.h"

extern char** environ;

namespace {

// How the launch went: milliseconds from the spawn to the first frame, or a reason.
struct Launch {
    double ms = 0;
    std::string error;
};

// Starts the game with a save at level 1 and plays one frame. Each trace line leaves the moment
// it is written, and the script's second step is traced only once the first frame has run, so
// reading that line bounds the first frame from above: exec, loading the libraries, static
// set-up, opening the save, reading the scene and the whole frame all fall inside; only the
// pipe and the child's tear-down (after it) do not.
Launch LaunchToFirstFrame(const std::string& binary) {
    static const std::string kMarker = "\"kind\":\"step\",\"step\":\"wait 0\"}";
    Launch out;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {0, "pipe failed"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {binary, "--level", "1", "--script", "wait 0.01; wait 0",
                                      "--trace", "-", "--trace-unbuffered"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return {0, "cannot start " + binary};
    }
    std::string seen;
    bool found = false;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (found) continue;  // drain, so the child never blocks on a full pipe
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(kMarker) != std::string::npos) {
            out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            found = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {0, "mia-sim failed"};
    if (!found) return {0, "mia-sim never reached its first frame"};
    return out;
}

// From exec to the first frame of level 1, median of many launches. Target: at most 15 ms.
void BM_StartupToFirstFrame(benchmark::State& state) {
    const std::string binary = bench::SimBinary();
    std::vector<double> samples;
    for (auto _ : state) {
        Launch launch = LaunchToFirstFrame(binary);
        if (!launch.error.empty()) {
            state.SkipWithError(launch.error.c_str());
            return;
        }
        samples.push_back(launch.ms);
        state.SetIterationTime(launch.ms / 1000.0);
    }
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["min_ms"] = samples.front();
    bench::Report(state, {"median_ms", "ms from exec to the first frame", samples[samples.size() / 2], 15.0});
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace
