// mia-soak: a random player. Each seed plays the story row from a fresh save with random taps on
// what is shown, holds, swipes, ad outcomes and waits, and checks that every level it begins ends
// (LevelEnd or LevelFail) within a bound and that the game never stays frozen. Every action is a
// mia-sim step, so a failure prints the script that replays it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/SimScript.h"

namespace {

struct Limits {
    int levels = 1000;            // endings per seed before it stops (the row's end usually stops it first)
    double levelSeconds = 900;    // game time a level may take from its begin to its end
    int levelSteps = 600;         // actions a level may take
    double frozenSeconds = 120;   // unscaled time at time scale 0 with no ad up
};

struct SeedResult {
    int levels = 0, ends = 0, fails = 0;
    std::string failure;  // empty when the seed played clean
    std::string command;  // the mia-sim command line that replays it
};

std::string Fraction(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

class Player {
public:
    Player(uint32_t seed, const Limits& limits, std::ofstream* progress) : seed_(seed), random_(seed), limits_(limits), progress_(progress) {}

    SeedResult Play() {
        static const char* outcomes[] = {"complete", "fail", "none"};
        const std::string ads = outcomes[Pick(3)];
        sim::SimOptions options;
        options.seed = seed_;
        sim::Sim game(options);
        game.settings.ads = ads;
        engine::Screen::SetSize(game.settings.screenWidth, game.settings.screenHeight);
        game.SetPref("CurrentLevel", "1");
        result_.command = "./dev sim --level 1 --seed " + std::to_string(seed_) + " --ads " + ads + " --script \"";
        Note("# seed " + std::to_string(seed_) + ": " + result_.command);
        std::string error;
        const auto& build = engine::SceneManager::BuildList();
        if (build.empty() || !game.LoadSceneNow(build.front(), &error)) return Fail("the first scene does not load: " + error);

        levelStart_ = engine::Time::timeExact;
        while (result_.failure.empty()) {
            if (rowDone_ || !InStoryRow() || result_.levels >= limits_.levels) break;
            std::string step = NextStep();
            auto parsed = sim::ParseStep(step, &error);
            if (!parsed) return Fail("the player wrote a bad step '" + step + "': " + error);
            Record(step);
            const double unscaledBefore = engine::Time::unscaledTimeExact;
            std::string why = sim::RunStep(game, *parsed);
            Scan(game);
            if (!why.empty()) return Fail(why);
            if (engine::Time::timeScale == 0.0f && !engine::AdMediation::IsShowing()) {
                frozen_ += engine::Time::unscaledTimeExact - unscaledBefore;
                if (frozen_ > limits_.frozenSeconds) return Fail("the game is frozen at time scale 0 with no ad up");
            } else {
                frozen_ = 0;
            }
            if (++levelSteps_ > limits_.levelSteps || engine::Time::timeExact - levelStart_ > limits_.levelSeconds)
                return Fail("level " + std::to_string(level_) + " reached neither LevelEnd nor LevelFail within " +
                            std::to_string(limits_.levelSteps) + " actions and " + std::to_string(int(limits_.levelSeconds)) + " s");
        }
        Close();
        return result_;
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (random_() / 4294967296.0); }

    bool InStoryRow() const {
        const std::string name = engine::SceneManager::GetActiveScene().name;
        // The arcade scenes follow the row's last level; a fail ending (BurnHouse, ...) still belongs to its level.
        return name.rfind("Arcade", 0) != 0 && name.rfind("LevelSQ", 0) != 0;
    }

    // The story levels come first in the build list, up to the arcade room.
    static int RowLength() {
        const auto& build = engine::SceneManager::BuildList();
        int n = 0;
        while (n < static_cast<int>(build.size()) && build[static_cast<size_t>(n)] != "ArcadeRoom") ++n;
        return n;
    }

    // Centres of the buttons a finger could press now, as screen fractions.
    std::vector<glm::vec2> Shown() const {
        std::vector<glm::vec2> out;
        for (engine::Object* o : engine::World::Current().ObjectsInOrder(false)) {
            auto* button = o->GetComponent<engine::Button>();
            if (!button || !button->enabled() || !button->IsInteractable()) continue;
            auto quad = engine::UiLayout::ScreenQuadOf(*o);
            if (!quad) continue;
            glm::vec2 f = quad->center / glm::vec2(engine::Screen::width(), engine::Screen::height());
            if (f.x < 0 || f.x > 1 || f.y < 0 || f.y > 1) continue;
            out.push_back(f);
        }
        return out;
    }

    std::string NextStep() {
        int roll = Pick(100);
        if (roll < 40) {
            auto shown = Shown();
            if (!shown.empty()) {
                glm::vec2 f = shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))];
                return "tap " + Fraction(f.x) + " " + Fraction(f.y);
            }
            roll = 40 + Pick(60);
        }
        if (roll < 50) return "tap " + Fraction(Uniform(0.05, 0.95)) + " " + Fraction(Uniform(0.05, 0.95));
        if (roll < 58) return "hold " + Fraction(Uniform(0.1, 0.9)) + " " + Fraction(Uniform(0.1, 0.9)) + " " + Fraction(Uniform(0.1, 2.5));
        if (roll < 66) {
            static const char* directions[] = {"up", "down", "left", "right"};
            return std::string("swipe ") + directions[Pick(4)];
        }
        if (roll < 70) return Pick(2) ? "ad complete" : "ad fail";
        return "wait " + Fraction(Uniform(0.1, 3.0));
    }

    void Scan(sim::Sim& game) {
        const auto& trace = game.Trace();
        for (; scanned_ < trace.size(); ++scanned_) {
            const auto& line = trace[scanned_];
            if (line["kind"] != "event") continue;
            const std::string name = line["name"];
            if (name == "LevelBegin") {
                level_ = line["payload"].is_number_integer() ? line["payload"].get<int>() : level_;
                StartLevel();
            } else if (name == "LevelEnd" || name == "LevelFail") {
                ++result_.levels;
                ++(name == "LevelEnd" ? result_.ends : result_.fails);
                // The row's last level leads back to the first: the seed has played it all.
                if (name == "LevelEnd" && level_ >= RowLength()) rowDone_ = true;
                StartLevel();  // the next bound counts from here: the screens after an ending must lead on
            }
        }
    }

    void StartLevel() {
        levelStart_ = engine::Time::timeExact;
        levelSteps_ = 0;
    }

    void Record(const std::string& step) {
        script_ += (script_.empty() ? "" : "; ") + step;
        if (progress_) *progress_ << step << ";\n" << std::flush;
    }
    void Note(const std::string& line) {
        if (progress_) *progress_ << line << "\n" << std::flush;
    }
    void Close() { result_.command += script_ + "\""; }
    SeedResult Fail(const std::string& why) {
        result_.failure = why;
        Close();
        return result_;
    }

    uint32_t seed_;
    std::mt19937 random_;
    Limits limits_;
    std::ofstream* progress_;
    SeedResult result_;
    std::string script_;
    size_t scanned_ = 0;
    int level_ = 1;
    double levelStart_ = 0;
    int levelSteps_ = 0;
    double frozen_ = 0;
    bool rowDone_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"mia-soak: a random player through the story row"};
    int seeds = 10;
    uint32_t first = 1;
    Limits limits;
    std::string progressFile;
    app.add_option("seeds", seeds, "how many seeds to play")->check(CLI::PositiveNumber);
    app.add_option("--first", first, "the first seed");
    app.add_option("--levels", limits.levels, "endings per seed before it stops");
    app.add_option("--level-seconds", limits.levelSeconds, "game seconds a level may take");
    app.add_option("--progress", progressFile, "file that holds the running seed's script (read it after a crash)");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetEcho(false);  // the game's own lines are in each run's trace, not on the terminal
    std::ofstream progress;
    int levels = 0, ends = 0, fails = 0, failures = 0;
    for (int i = 0; i < seeds; ++i) {
        const uint32_t seed = first + static_cast<uint32_t>(i);
        if (!progressFile.empty()) progress.open(progressFile, std::ios::trunc);
        Player player(seed, limits, progressFile.empty() ? nullptr : &progress);
        SeedResult r = player.Play();
        if (progress.is_open()) progress.close();
        levels += r.levels;
        ends += r.ends;
        fails += r.fails;
        if (!r.failure.empty()) {
            ++failures;
            std::cout << "soak: seed " << seed << " failed: " << r.failure << "\n  replay: " << r.command << "\n";
        }
    }
    std::cout << "soak: seeds " << seeds << ", levels played " << levels << ", endings " << ends << " LevelEnd / " << fails
              << " LevelFail, failures " << failures << "\n";
    return failures == 0 ? 0 : 1;
}
