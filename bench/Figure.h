#pragma once
#include <benchmark/benchmark.h>

#include <string>

// One of the speed goals, measured in a benchmark run: `./dev bench` ends with a table of every
// figure beside its target and, when it has one, the peer it is compared with in the same run.
namespace bench {

struct Figure {
    const char* name;           // the figure's counter, unique within its benchmark
    const char* unit;           // "ms per simulated s", "x tweeny", ...
    double value;
    double target;
    bool atMost = true;         // the value must stay at or below the target (else at or above)
    const char* peer = nullptr;  // what the value is set beside, measured in the same run
    double peerValue = 0;
};

// Call once per figure; a benchmark may report several.
void Report(benchmark::State& state, const Figure& figure);

// The built mia-sim, which lives beside mia-bench at the root of the build folder.
std::string SimBinary();

}  // namespace bench
