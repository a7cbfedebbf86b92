/*
 * Runs the selected benchmarks and closes with a table that sets their figures beside their
 * targets. A benchmark hands a figure to Report, which puts the numbers in the run's counters and
 * the words in its label, the two things that reach the reporter with the run. FigureTable joins
 * them again by counter name, gathers rows while runs come in and prints them at the end. A missed
 * target shows in the table but leaves the exit status at 0.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figure.h"

namespace bench {

namespace {
// Each figure's words travel in the run's label as "name|unit|<=|peer" entries joined by ';';
// its numbers in the counters NAME, NAME_target and NAME_peer.
std::vector<std::string> Split(const std::string& text, char by) {
    // Empty parts are kept: "a|b|<=|" gives four parts, the last one empty. A figure without a
    // peer relies on this to pass the four-word check in ReportRuns.
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1) parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}
// The figures reported so far in the running benchmark.
thread_local std::vector<std::pair<std::string, std::string>> entries;
}  // namespace

// Reporting a name again within a run replaces its earlier entry.
void Report(benchmark::State& state, const Figure& figure) {
    const std::string name = figure.name;
    state.counters[name] = figure.value;
    state.counters[name + "_target"] = figure.target;
    if (figure.peer) state.counters[name + "_peer"] = figure.peerValue;
    // A run starts with no counters: entries whose counter this run lacks are an earlier run's.
    std::erase_if(entries, [&](const auto& e) { return e.first == name || !state.counters.count(e.first); });
    // Name, unit and peer must contain neither '|' nor ';', or the label would split in the wrong
    // places.
    entries.emplace_back(name, name + "|" + figure.unit + "|" + (figure.atMost ? "<=" : ">=") + "|" + (figure.peer ? figure.peer : ""));
    // SetLabel replaces the previous label, so the whole text is rebuilt from the entries at each
    // call.
    std::string label;
    for (const auto& e : entries) label += (label.empty() ? "" : ";") + e.second;
    state.SetLabel(label);
}

// Follows the link Linux keeps to the running executable; if that fails, the bare program name is
// returned.
std::string SimBinary() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("mia-sim") : (self.parent_path() / "mia-sim").string();
}

namespace {

// The console output as usual, then one line per figure: value, target, peer, and whether it meets it.
class FigureTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.report_label.empty()) continue;
            for (const auto& entry : Split(run.report_label, ';')) {
                auto words = Split(entry, '|');
                // A label that a benchmark set for its own use does not have this shape and is
                // passed over.
                if (words.size() != 4) continue;
                auto value = run.counters.find(words[0]);
                auto target = run.counters.find(words[0] + "_target");
                if (value == run.counters.end() || target == run.counters.end()) continue;
                Row row;
                // A counter called just "figure" adds nothing to the benchmark's name in the
                // table.
                row.name = run.benchmark_name() + (words[0] == "figure" ? "" : " " + words[0]);
                row.unit = words[1];
                row.atMost = words[2] == "<=";
                row.peerName = words[3];
                row.value = value->second.value;
                row.target = target->second.value;
                if (auto peer = run.counters.find(words[0] + "_peer"); peer != run.counters.end()) row.peer = peer->second.value;
                rows_.push_back(row);
            }
        }
    }

    // Rows are printed here rather than in ReportRuns, so the table follows the usual output of
    // all runs.
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (rows_.empty()) return;
        int met = 0;
        std::printf("\n%-44s %12s  %-22s %10s  %s\n", "figure", "value", "unit", "target", "peer (same run)");
        for (const auto& r : rows_) {
            bool ok = r.atMost ? r.value <= r.target : r.value >= r.target;
            met += ok;
            std::string peer = r.peerName.empty() ? "" : r.peerName + " " + Number(r.peer);
            std::printf("%-44s %12s  %-22s %s%9s  %s  %s\n", r.name.c_str(), Number(r.value).c_str(), r.unit.c_str(),
                        r.atMost ? "<=" : ">=", Number(r.target).c_str(), ok ? "meets" : "MISSES", peer.c_str());
        }
        std::printf("%d of %zu figures meet their targets\n", met, rows_.size());
    }

private:
    struct Row {
        std::string name, unit, peerName;
        double value = 0, target = 0, peer = 0;
        bool atMost = true;
    };
    static std::string Number(double v) {
        char text[32];
        // Small non-zero values switch to exponent form: 0.00123 prints as 1.23e-03, while 0.05
        // and 0 print as they are.
        std::snprintf(text, sizeof text, v != 0 && (v < 0.01 && v > -0.01) ? "%.2e" : "%.3g", v);
        return text;
    }
    std::vector<Row> rows_;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
