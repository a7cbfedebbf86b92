// The built mia under a virtual display: what a player would see, checked in the picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/SceneDrawer.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Scales channels from 0..1 to 0..255 and rounds to the nearest, so 0.5 becomes 128.
Rgb Of(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Each channel is compared by itself, so a colour may be off by the tolerance in all three at once
// and still match.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// An uncompressed 24- or 32-bit BMP, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    // There is no range check: x must be below width and y below height, counted from the top
    // left.
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    static std::optional<Picture> Load(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Numbers in the file are little-endian: the bytes 0x1C 0x02 make 0x021C, which is 540.
        auto u16 = [&](size_t at) { return d[at] | (d[at + 1] << 8); };
        auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
        // The size test comes first because the signature and header reads below index straight
        // into the data.
        if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
        const uint32_t offset = u32(10);
        const int w = static_cast<int>(u32(18));
        const int h = static_cast<int>(u32(22));
        const int bpp = u16(28);
        const uint32_t compression = u32(30);
        if (w <= 0 || h == 0 || (bpp != 24 && bpp != 32) || (compression != 0 && compression != 3)) return std::nullopt;
        const int rows = std::abs(h), bytes = bpp / 8;
        // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, so the
        // stride is 16.
        const size_t stride = (static_cast<size_t>(w) * bytes + 3) / 4 * 4;
        if (d.size() < offset + stride * rows) return std::nullopt;
        Picture p;
        p.width = w;
        p.height = rows;
        p.pixels.resize(static_cast<size_t>(w) * rows);
        for (int y = 0; y < rows; ++y) {
            // A positive height means the bottom row is stored first: with 1170 rows, picture row
            // 0 is read from stored row 1169. A negative height means the rows already run from
            // the top.
            const size_t row = offset + stride * static_cast<size_t>(h > 0 ? rows - 1 - y : y);
            for (int x = 0; x < w; ++x) {
                const unsigned char* px = &d[row + static_cast<size_t>(x) * bytes];
                // Bytes lie in the order blue, green, red; the fourth byte of a 32-bit pixel is
                // ignored.
                p.pixels[static_cast<size_t>(y) * w + x] = {px[2], px[1], px[0]};
            }
        }
        return p;
    }

    int Count(Rgb color, int tolerance = 3) const {
        int n = 0;
        for (const Rgb& px : pixels) n += Near(px, color, tolerance) ? 1 : 0;
        return n;
    }

    struct Box {
        int x0, y0, x1, y1;  // inclusive
        bool empty() const { return x1 < x0; }
    };
    // The smallest box around every matching pixel in the whole picture, so one stray pixel of
    // that colour stretches it.
    Box Bounds(Rgb color) const {
        // Starts inside out, so a colour that is never found leaves x1 = -1 below x0 and `empty()`
        // is true.
        Box b{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Near(At(x, y), color)) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }
};

// What text looks like inside a box of one colour: a modest share of ink, in several separate
// strokes along the line (letters), not a smear or nothing.
struct Ink {
    double share = 0;
    int strokes = 0;
};
// Scans column by column. A stroke is a run of neighbouring columns with ink in them, so columns
// of ink, ink, blank, ink count as two strokes. Letters that touch or overlap sideways count as
// one.
template <class IsInk>
Ink InkIn(const Picture& p, Picture::Box box, IsInk isInk) {
    Ink ink;
    int pixels = 0, inked = 0;
    bool inStroke = false;
    for (int x = box.x0; x <= box.x1; ++x) {
        bool column = false;
        for (int y = box.y0; y <= box.y1; ++y) {
            ++pixels;
            if (isInk(p.At(x, y))) {
                ++inked;
                column = true;
            }
        }
        if (column && !inStroke) ++ink.strokes;
        inStroke = column;
    }
    // An empty box has no pixels; its share stays 0 rather than dividing by zero.
    ink.share = pixels ? static_cast<double>(inked) / pixels : 0;
    return ink;
}

struct MiaRun {
    // Remains -1 if the command did not end by a normal exit, so it matches no expected code.
    int code = -1;
    std::string output;
};

// Runs the program through the shell and waits for it. It starts in the source folder, which lets
// the tests name fixtures by relative paths. The prefix stands between the environment settings
// and the binary, so a wrapper such as xvfb-run passes those settings on. The arguments are not
// quoted, so paths in them must hold no spaces. The folder must exist, and each run overwrites the
// log of the one before.
MiaRun Mia(const std::string& prefix, const std::string& args, const fs::path& folder) {
    const fs::path log = folder / "mia.log";
    // The display libraries keep memory to the end of the process where the leak checker
    // cannot tell whose it is; our own code's leaks are checked by the other tests.
    std::string command = "cd " MIA_SOURCE_DIR " && env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + prefix + " " +
                          MIA_BINARY + " " + args + " > " + log.string() + " 2>&1";
    MiaRun run;
    int status = std::system(command.c_str());
    // `std::system` returns a wait status, not the exit code itself, so it has to be unpacked.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// A virtual display of its own: xvfb-run looks for a free server from this number on, and tests
// that run at the same time start their search apart.
std::string Xvfb(int which) {
    // For process 1234 and `which` 1 the search starts at 100 + 34 * 4 + 1 = 237. Each remainder
    // has four numbers, so `which` should stay within 0 to 3. The screen is larger than the
    // 540x1170 picture expected below.
    return "xvfb-run -a -n " + std::to_string(100 + (::getpid() % 400) * 4 + which) + " -s '-screen 0 800x1400x24'";
}

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        folder = fs::temp_directory_path() / ("mia-window-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // With an error code given, a failed removal is ignored and does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(WindowRunTest, TheFixtureSceneShowsTheFloorPeopleABubbleAndReadableChoices) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (./dev deps installs it)";
    const fs::path shot = folder / "shot.bmp";
    MiaRun run = Mia(Xvfb(0),
                  "--scene tests/fixtures/window_scene.json --data " + (folder / "data").string() +
                      " --quit-after 1 --seed 7 --screenshot " + shot.string(),
                  folder);
    ASSERT_EQ(run.code, 0) << run.output;
    auto picture = Picture::Load(shot);
    ASSERT_TRUE(picture.has_value()) << "no readable BMP at " << shot;
    const Picture& p = *picture;
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 1170);

    std::set<int> colours;
    // Packs the three channels into one integer so that the set counts distinct colours.
    for (const Rgb& px : p.pixels) colours.insert((px.r << 16) | (px.g << 8) | px.b);
    EXPECT_GT(colours.size(), 50u) << "a blank or flat picture";

    // The floor and its grid, below the horizon.
    const int area = p.width * p.height;
    EXPECT_GT(p.Count(Of(engine::SceneDrawer::kFloorFill)), area / 10);
    EXPECT_GT(p.Count(Of(engine::SceneDrawer::kFloorColor)), 1000);
    Picture::Box floor = p.Bounds(Of(engine::SceneDrawer::kFloorFill));
    // y grows downwards, so this says that the floor starts below the top quarter of the picture.
    EXPECT_GT(floor.y0, p.height / 4);

    // The people: Mia's body, standing on the floor, and Ben's capsule.
    Picture::Box mia = p.Bounds({224, 90, 58});
    ASSERT_FALSE(mia.empty());
    EXPECT_GT((mia.x1 - mia.x0) * (mia.y1 - mia.y0), 2000);
    // Her lowest pixel lies lower in the picture than the floor's far edge.
    EXPECT_GT(mia.y1, floor.y0);
    EXPECT_GT(p.Count({58, 160, 224}), 2000);

    // The bubble over her, with dark words in it.
    Picture::Box bubble = p.Bounds({255, 243, 196});
    ASSERT_FALSE(bubble.empty());
    // The bubble's lower edge may reach up to 20 pixels into the top of her box.
    EXPECT_LT(bubble.y1, mia.y0 + 20) << "the bubble is drawn above her";
    Ink words = InkIn(p, bubble, [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; });
    EXPECT_GT(words.share, 0.02);
    EXPECT_LT(words.share, 0.5);
    EXPECT_GE(words.strokes, 6) << "\"Hello there!\" in separate letters";

    // The choice buttons, each with white letters.
    Picture::Box buttons = p.Bounds({46, 107, 217});
    ASSERT_FALSE(buttons.empty());
    EXPECT_GT(buttons.y0, p.height / 2);
    const int middle = (buttons.y0 + buttons.y1) / 2;
    // The box spans all the buttons, so it is cut in two and each half needs letters of its own;
    // one labelled button cannot pass for both. Rows 700 to 899 would split into 700 to 799 and
    // 800 to 899, with none counted twice.
    for (Picture::Box half : {Picture::Box{buttons.x0, buttons.y0, buttons.x1, middle},
                              Picture::Box{buttons.x0, middle + 1, buttons.x1, buttons.y1}}) {
        Ink label = InkIn(p, half, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
        EXPECT_GT(label.share, 0.005);
        EXPECT_LT(label.share, 0.4);
        EXPECT_GE(label.strokes, 6);
    }
}

TEST_F(WindowRunTest, ABrokenSceneOrNoDisplayEndsWithOneClearLine) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string args;
        std::string expect;
        bool needsXvfb;
    };
    const fs::path broken = folder / "broken.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(broken) << "{ \"objects\": [ { \"id\": \"a\", \"components\": [ { \"type\": \"NoSuchThing\" } ] } ] }";
    const std::vector<Case> cases{
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--scene tests/fixtures/window_scene.json",
         "./dev sim", false},
        {"broken scene", Xvfb(1), "--scene " + broken.string() + " --data " + (folder / "data").string(), "NoSuchThing", true},
        {"screenshot without a time to take it", "", "--screenshot x.bmp", "--quit-after", false},
        {"bad remote value", "", "--remote nokey", "KEY=VALUE", false},
    };
    for (const Case& c : cases) {
        // Without xvfb-run only the cases that need it are left out; the others still run.
        if (c.needsXvfb && !HaveXvfb()) continue;
        MiaRun run = Mia(c.prefix, c.args, folder);
        // Exactly 1 is wanted: a shell that cannot find the binary returns 127, which must not
        // pass as a clean refusal.
        EXPECT_EQ(run.code, 1) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.expect), std::string::npos) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find("mia: "), std::string::npos) << c.name << ": " << run.output;
    }
}

}  // namespace
}  // namespace windowtest
