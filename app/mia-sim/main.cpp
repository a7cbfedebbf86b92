// mia-sim: the game headless on the deterministic clock, driven by a script.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace {

// The one line a failed run leaves on standard error.
int Fail(const std::string& line) {
    // Standard output may carry the trace (--trace -), so it is flushed first: on a shared
    // terminal the trace then comes out ahead of the failure line.
    std::cout.flush();
    std::fprintf(stderr, "mia-sim: %s\n", line.c_str());
    return 1;
}

// Cuts at the first '=' only, so "A=b=c" gives key "A" and value "b=c". An empty value ("A=") is
// accepted, an empty key is not; on false, key and value are left untouched.
bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

// The whole text has to match, and each field is then checked on its own: the day may be 1 to 31
// whatever the month, and the year is not limited.
bool ValidClock(const std::string& text) {
    static const std::regex format(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    if (!std::regex_match(text, m, format)) return false;
    // The pattern lets through two digits per field, so stoi cannot throw or return a negative
    // number; that is why the time fields need only an upper bound.
    int month = std::stoi(m[2]), day = std::stoi(m[3]), hour = std::stoi(m[4]), minute = std::stoi(m[5]),
        second = std::stoi(m[6]);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 59;
}

}  // namespace

// Options that need no further work are bound straight to the request; the rest land in locals and
// are checked or split after parsing. A bad value ends the run with 1 before the simulation
// starts.
int main(int argc, char** argv) {
    CLI::App app{"mia-sim: plays the game headless at 1/60 s per frame, following a script"};
    sim::SimRequest request;
    std::string dataDir, ads, screen, clock, traceFile;
    std::vector<std::string> remotes;
    std::optional<int> memoryMb;

    auto* levelOpt = app.add_option("--level", request.level, "start like a launch of the game with a save at level N");
    app.add_option("--scene", request.scene, "load one scene of the build by name, or a scene file by its path")
        ->excludes(levelOpt);
    app.add_option("--data", dataDir, "the data folder (default: a fresh temporary one)");
    // Without allow_extra_args(false), one --pref would also take the words that follow it; with
    // it, each value needs its own --pref.
    app.add_option("--pref", request.prefs, "a saved value before start, KEY=VALUE (repeatable)")->allow_extra_args(false);
    app.add_option("--remote", remotes, "a fetched remote-configuration value, KEY=VALUE (repeatable)")
        ->allow_extra_args(false);
    std::vector<std::string> gameSettings;
    app.add_option("--setting", gameSettings, "a compiled-only game setting before start, NAME=VALUE (repeatable)")
        ->allow_extra_args(false);
    app.add_option("--app-version", request.settings.appVersion, "the application version string (default: the build's own)");
    app.add_option("--ads", ads, "the ad outcome")->check(CLI::IsMember({"complete", "fail", "none"}));
    app.add_option("--script", request.script, "\"STEP; STEP; ...\" (default: run 10 s of game time)");
    app.add_option("--screen", screen, "the screen size in pixels, WxH");
    app.add_option("--clock", clock, "the device clock at start, YYYY-MM-DDTHH:MM:SS");
    // The upper bound is 1048576 MB, which is 1 TB.
    app.add_option("--memory", memoryMb, "the device memory in MB")->check(CLI::Range(1, 1 << 20));
    app.add_option("--seed", request.seed, "the random seed");
    app.add_option("--trace", traceFile, "write the trace as JSON lines to FILE (- for standard output)");
    bool traceFrames = false;
    app.add_flag("--trace-frames", traceFrames, "also trace the bus event raised every frame (LATE_UPDATE)");
    bool traceUnbuffered = false;
    app.add_flag("--trace-unbuffered", traceUnbuffered, "write each trace line out at once, for a reader following the run");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as a failure.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    request.dataFolder = dataDir;
    // Assigned only when the option was given, so that the settings' own default survives; the
    // screen, clock and memory below follow the same rule.
    if (!ads.empty()) request.settings.ads = ads;
    for (const std::string& r : remotes) {
        std::string key, value;
        if (!SplitAssignment(r, key, value)) return Fail("--remote: expected KEY=VALUE, found \"" + r + "\"");
        request.settings.remoteOverrides[key] = value;
    }
    for (const std::string& g : gameSettings) {
        std::string key, value;
        if (!SplitAssignment(g, key, value)) return Fail("--setting: expected NAME=VALUE, found \"" + g + "\"");
        request.settings.gameSettings[key] = value;
    }
    if (!screen.empty()) {
        // Each side is 1 to 99999 with no leading zero, so stoi fits an int and a zero size is
        // refused: "1080x2340" gives 1080 and 2340, "0x100" fails.
        static const std::regex size(R"(([1-9]\d{0,4})x([1-9]\d{0,4}))");
        std::smatch m;
        if (!std::regex_match(screen, m, size)) return Fail("--screen: expected WxH in pixels, found \"" + screen + "\"");
        request.settings.screenWidth = std::stoi(m[1]);
        request.settings.screenHeight = std::stoi(m[2]);
    }
    if (!clock.empty()) {
        if (!ValidClock(clock)) return Fail("--clock: expected YYYY-MM-DDTHH:MM:SS, found \"" + clock + "\"");
        request.settings.clock = clock;
    }
    if (memoryMb) request.settings.memoryMb = *memoryMb;

    // Declared at this level because the request keeps only a pointer to it: the stream has to
    // outlive RunSim.
    std::ofstream traceStream;
    if (traceFile == "-") {
        request.traceOut = &std::cout;
    } else if (!traceFile.empty()) {
        traceStream.open(traceFile, std::ios::out | std::ios::trunc);
        if (!traceStream) return Fail("--trace: cannot write " + traceFile);
        request.traceOut = &traceStream;
    }

    // The start-up benchmark times the first frame by the line that follows it.
    if (traceUnbuffered && request.traceOut) *request.traceOut << std::unitbuf;

    // Log lines go to the trace; standard error keeps only the outcome.
    engine::Log::SetEcho(false);
    sim::SetTraceFramesByDefault(traceFrames);

    std::string failure;
    int code = sim::RunSim(request, failure);
    if (request.traceOut) request.traceOut->flush();
    // Whatever non-zero code the run gives, the process exits with 1 and prints the failure text.
    return code == 0 ? 0 : Fail(failure);
}
