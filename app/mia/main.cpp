// mia: the game in a window, on the real clock.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LaunchSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMaxFrame = 0.1;        // a stall is not a leap in game time
constexpr double kDefaultFrameRate = 60;  // when the game sets no target
// Given both to the ad service and to the drawer, so the time an ad lasts and the time drawn for
// it agree.
constexpr double kAdSeconds = 3;

int Fail(const std::string& line) {
    std::fprintf(stderr, "mia: %s\n", line.c_str());
    return 1;
}

}  // namespace

// Checks the options, opens the window, sets up the world and its services, loads the first scene,
// then repeats pump, step, draw, paint and sleep until the window closes, the time is up or
// painting fails.
int main(int argc, char** argv) {
    CLI::App app{"mia: the game in a window"};
    std::string dataDir, scene, screenshot, font, ads = "complete";
    std::optional<int> level;
    std::vector<std::string> remotes;
    std::optional<double> quitAfter;
    uint32_t seed = 0;

    auto* levelOpt = app.add_option("--level", level, "start like a launch with a save at level N")->check(CLI::NonNegativeNumber);
    app.add_option("--scene", scene, "open one scene of the build by name, or a scene file by its path")->excludes(levelOpt);
    app.add_option("--data", dataDir, "the data folder (default: the player's own)");
    app.add_option("--remote", remotes, "a fetched remote-configuration value, KEY=VALUE (repeatable)")->allow_extra_args(false);
    std::vector<std::string> gameSettings;
    app.add_option("--setting", gameSettings, "a compiled-only game setting before start, NAME=VALUE (repeatable)")
        ->allow_extra_args(false);
    app.add_option("--ads", ads, "how ads end")->check(CLI::IsMember({"complete", "fail", "none"}));
    auto* quitOpt = app.add_option("--quit-after", quitAfter, "quit after S seconds of game time")->check(CLI::PositiveNumber);
    // Tied to --quit-after because only the frame known to be the last is painted with a file
    // path.
    app.add_option("--screenshot", screenshot, "write the last frame to FILE (BMP) when quitting after --quit-after")
        ->needs(quitOpt);
    app.add_option("--seed", seed, "the random seed");
    app.add_option("--font", font, "the font for texts (default: DejaVu Sans)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    engine::LaunchSettings launch;
    launch.ads = ads;
    for (const std::string& r : remotes) {
        // The first '=' separates key from value, so a value may itself contain '='; an empty key
        // is refused.
        auto eq = r.find('=');
        if (eq == std::string::npos || eq == 0) return Fail("--remote: expected KEY=VALUE, found \"" + r + "\"");
        launch.remoteOverrides[r.substr(0, eq)] = r.substr(eq + 1);
    }
    for (const std::string& g : gameSettings) {
        auto eq = g.find('=');
        if (eq == std::string::npos || eq == 0) return Fail("--setting: expected NAME=VALUE, found \"" + g + "\"");
        launch.settings[g.substr(0, eq)] = g.substr(eq + 1);
    }
    // Checked before the window opens, so a mistyped path gets its own message.
    if (!font.empty() && !fs::is_regular_file(font)) return Fail("--font: no such file " + font);

    std::string error;
    auto window = engine::SdlWindow::Open(engine::WindowOptions{.font = font}, error);
    if (!window) return Fail(error + "; ./dev sim runs the game headless");
    engine::SdlAudio audio(fs::path(MIA_SOURCE_DIR) / "assets" / "sounds");

    int code = 0;
    {
        // The world lives in this inner block: when the loop ends it is destroyed before
        // Prefs::Close, and before the audio and window declared outside.
        engine::World world;
        engine::Random::Seed(seed);
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        // The lambda holds its own copy of the settings, so it does not depend on the local
        // variable staying alive.
        engine::LaunchSettings::SetSource([launch] { return launch; });
        engine::DeviceClock::UseWallClock(true);
        engine::AdMediation::SetShowSeconds(kAdSeconds);
        window->ApplyScreenSize();
        audio.Attach();
        // Has to come before the path is read on the next line, since the saved values are opened
        // from that folder.
        if (!dataDir.empty()) engine::SetPersistentDataPath(dataDir);
        const fs::path data = engine::PersistentDataPath();
        // A data folder that cannot be used is logged but does not stop the game.
        if (!engine::Prefs::Open(data)) engine::Log::Error("mia: cannot use the data folder " + data.string() + "; progress is not kept");
        // Set after the saved values are opened and before a scene loads, so the first scene
        // already finds the requested level.
        if (level) engine::Prefs::SetInt("CurrentLevel", *level);

        // Without --scene the first entry of the build list is used, also when --level is given.
        std::string start = scene;
        if (start.empty()) {
            const auto& build = engine::SceneManager::BuildList();
            if (build.empty()) {
                // The early returns skip the Close at the end of main, so they make the call
                // themselves.
                engine::Prefs::Close();
                return Fail("the build lists no scenes (" + (engine::SceneManager::ScenesFolder() / "build.json").string() +
                            "); open one with --scene NAME");
            }
            start = build.front();
        }
        if (!engine::SceneManager::LoadNow(start, false, &error)) {
            engine::Prefs::Close();
            return Fail(error);
        }

        engine::SceneDrawer drawer;
        drawer.adSeconds = kAdSeconds;
        // Taken after the scene has loaded, so the loading time does not count into the first
        // step.
        auto last = Clock::now();
        for (;;) {
            const auto frameStart = Clock::now();
            if (!window->PumpEvents()) break;
            // Measured from frame start to frame start, sleep included. After a 2 s stall the game
            // advances by 0.1 s, not 2.
            const double dt = std::clamp(std::chrono::duration<double>(frameStart - last).count(), 0.0, kMaxFrame);
            last = frameStart;
            world.Step(dt);
            // Tested after the step, so the last picture shows the final state. The small margin
            // keeps rounding in the summed time from costing an extra frame: with 5, the loop ends
            // from 4.999999 on.
            const bool done = quitAfter && engine::Time::timeExact >= *quitAfter - 1e-6;
            engine::DrawList picture = drawer.Draw();
            if (!window->Paint(picture, done ? fs::path(screenshot) : fs::path(), &error)) {
                code = Fail(error);
                break;
            }
            if (done) break;
            // Read anew each frame, so a target the game changes takes effect at once; zero or
            // less means 60.
            const double rate = engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : kDefaultFrameRate;
            // The deadline counts from the frame's start, so work is part of the period: at 60 a
            // frame lasts about 16.7 ms, and 5 ms of work leaves 11.7 ms of sleep. A frame already
            // past its deadline does not wait.
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
        }
    }
    engine::Prefs::Close();
    return code;
}
