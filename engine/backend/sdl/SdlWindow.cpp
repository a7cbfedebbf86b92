/*
 * Runs an SDL window: Open brings up video, fonts, window and renderer in that order, PumpEvents
 * turns SDL events into input, and Paint draws a list and shows it. The state lives in Impl, whose
 * destructor also cleans up after an Open that stopped halfway. SDL counts y from the top while
 * draw items and pointer positions count from the bottom, so both paths flip y. Rendered texts are
 * kept from one paint to the next, fonts for as long as the window lives.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/backend/PointerFeed.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/services/AdMediation.h"

namespace engine {

namespace {

// Touches are numbered from 1 (see nextFinger), so none can share the mouse's id.
constexpr int kMouseFinger = 0;
constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// Clamps before scaling, so a colour outside 0 to 1 cannot wrap around in the byte; 0.5 gives
// 127.5, rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The deleters let unique_ptr own SDL and TTF handles. unique_ptr does not call them for null, so
// an Impl with only some handles set can be destroyed too.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

struct SdlWindow::Impl {
    // Torn down in reverse: textures and fonts before the renderer and TTF.
    bool videoUp = false;
    bool ttfUp = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::filesystem::path fontPath;
    // Set at the first failure to find or open a font. Font then returns null at once, so the
    // error is logged once and not on every frame.
    bool fontFailed = false;
    std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> fonts;  // by pixel size

    // A text rendered in white, tinted when drawn. Text marks it used; Paint drops those left
    // unmarked and clears the mark on the rest.
    struct CachedText {
        TexturePtr texture;
        int width = 0, height = 0;
        bool used = false;
    };
    // The key holds what changes the rendered pixels. Colour and vertical alignment are applied at
    // drawing, so a text that fades or changes colour keeps its texture.
    std::map<std::tuple<std::string, int, int, int>, CachedText> texts;  // text, size, wrap, alignment

    PointerFeed pointer;
    std::map<SDL_FingerID, int> fingers;  // touch fingers to our finger ids (the mouse is 0)
    int nextFinger = 1;

    ~Impl() {
        // The order matters: destroying a renderer frees its textures, so the cached ones must go
        // before it, and fonts must be closed before TTF_Quit. The two flags undo only what Open
        // managed to start.
        texts.clear();
        fonts.clear();
        renderer.reset();
        window.reset();
        if (ttfUp) TTF_Quit();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The window goes last (after the sound), so SDL can let go of everything.
        SDL_Quit();
    }

    int Height() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        return h;
    }

    TTF_Font* Font(int size) {
        if (fontFailed) return nullptr;
        // The clamped size is the cache key, so all sizes above 400 share one font.
        size = std::clamp(size, 4, 400);
        auto it = fonts.find(size);
        if (it != fonts.end()) return it->second.get();
        TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), size);
        if (!font) {
            fontFailed = true;
            Log::Error("window: cannot open the font " + fontPath.string() + " (" + TTF_GetError() + "); texts are not drawn");
            return nullptr;
        }
        fonts.emplace(size, std::unique_ptr<TTF_Font, FontDeleter>(font));
        return font;
    }

    // Fills a polygon as triangles around its first point, so the whole shape must be visible from
    // that point, as in a convex one. Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, which
    // is (5 - 2) * 3 = 9 indices.
    void Fan(const DrawItem& item, int h) {
        if (item.points.size() < 3) return;
        SDL_Color c = ToSdl(item.color);
        std::vector<SDL_Vertex> verts;
        verts.reserve(item.points.size());
        // Flips y for SDL: in a window 1170 pixels high, y = 100 becomes 1070.
        for (glm::vec2 p : item.points) verts.push_back({{p.x, static_cast<float>(h) - p.y}, c, {0, 0}});
        std::vector<int> indices;
        indices.reserve((item.points.size() - 2) * 3);
        for (int i = 1; i + 1 < static_cast<int>(item.points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer.get(), nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    void Line(const DrawItem& item, int h) {
        if (item.points.size() < 2) return;
        SDL_Color c = ToSdl(item.color);
        SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
        const float fh = static_cast<float>(h);
        SDL_RenderDrawLineF(renderer.get(), item.points[0].x, fh - item.points[0].y, item.points[1].x, fh - item.points[1].y);
    }

    // Draws a text inside the box from points[0], its lower left corner, to points[1], its upper
    // right. The texture is made on first use and found again by its key afterwards.
    void Text(const DrawItem& item, int h) {
        if (item.text.empty() || item.points.size() < 2) return;
        const glm::vec2 lo = item.points[0], hi = item.points[1];
        const int size = static_cast<int>(std::lround(item.pixelSize));
        // Without wrapping the width is 0, which makes TTF break only at newlines. A wrapped text
        // in a very narrow box gets at least 1, so that it is not taken for an unwrapped one.
        const int wrap = item.wrap ? std::max(1, static_cast<int>(hi.x - lo.x)) : 0;
        // The alignment counts through three rows of three: 5 gives column 2 and row 1, which is
        // right and middle.
        const int column = static_cast<int>(item.alignment) % 3;  // left, centre, right
        const int row = static_cast<int>(item.alignment) / 3;     // upper, middle, lower
        auto key = std::make_tuple(item.text, size, wrap, column);
        auto it = texts.find(key);
        if (it == texts.end()) {
            TTF_Font* font = Font(size);
            if (!font) return;
            // The alignment is a setting of the font, which texts of the same size share, so it is
            // set before each rendering.
            TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
            SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(wrap)));
            // Nothing is cached on failure, so the text is tried again at the next paint.
            if (!surface) return;
            CachedText cached;
            cached.texture.reset(SDL_CreateTextureFromSurface(renderer.get(), surface.get()));
            cached.width = surface->w;
            cached.height = surface->h;
            if (!cached.texture) return;
            SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
            it = texts.emplace(key, std::move(cached)).first;
        }
        CachedText& t = it->second;
        t.used = true;
        // The box's upper edge is hi.y, which after the flip is the smaller number.
        const float top = static_cast<float>(h) - hi.y, bottom = static_cast<float>(h) - lo.y;
        const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
        // A text wider than its box is not cut: centred, it sticks out on both sides. In a box
        // from 100 to 300, a text 80 wide starts at 160.
        float x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - tw) * 0.5f : hi.x - tw;
        float y = row == 0 ? top : row == 1 ? (top + bottom - th) * 0.5f : bottom - th;
        SDL_Color c = ToSdl(item.color);
        // White pixels multiplied by the item's colour take on exactly that colour.
        SDL_SetTextureColorMod(t.texture.get(), c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture.get(), c.a);
        // Whole pixel positions keep the glyphs from being smeared between pixels.
        SDL_FRect dst{std::round(x), std::round(y), tw, th};
        SDL_RenderCopyF(renderer.get(), t.texture.get(), nullptr, &dst);
    }

    // Gives the finger id for an SDL touch. Only a touch that begins gets a new id; a move or lift
    // of an unknown touch gives -1. Ids count up and are not reused.
    int FingerOf(SDL_FingerID id, bool begin) {
        auto it = fingers.find(id);
        if (it != fingers.end()) return it->second;
        if (!begin) return -1;
        return fingers[id] = nextFinger++;
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

// Each early return destroys impl, which undoes the steps done so far, so each flag is set right
// after its step succeeds.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->videoUp = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer (") + TTF_GetError() + ")";
        return nullptr;
    }
    impl->ttfUp = true;
    impl->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), SDL_WINDOW_RESIZABLE));
    if (!impl->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, 0));
    // SDL's own choice of renderer comes first; the software one is the fallback where that fails.
    if (!impl->renderer) impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!impl->renderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Lines and untextured fans use the renderer's blend mode; without this their alpha would have
    // no effect.
    SDL_SetRenderDrawBlendMode(impl->renderer.get(), SDL_BLENDMODE_BLEND);
    // Touches are fingers of their own; the mouse copies SDL makes of them would be a second one.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other way round as well: a touch made from the mouse would press a second time under
    // another finger id.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    if (!options.font.empty()) {
        // A given font is not checked here; if it does not open, Font reports that when the first
        // text is drawn.
        impl->fontPath = options.font;
    } else {
        for (const char* candidate : kFontCandidates) {
            std::error_code ec;
            if (std::filesystem::exists(candidate, ec)) {
                impl->fontPath = candidate;
                break;
            }
        }
        if (impl->fontPath.empty()) {
            // Keeps Font from trying to open an empty path. The window still works, only without
            // texts.
            impl->fontFailed = true;
            Log::Error("window: no DejaVu Sans font on this system (install fonts-dejavu-core or give --font); texts are not drawn");
        }
    }
    SDL_StartTextInput();
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

void SdlWindow::ApplyScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    // A size of 0 is ignored, so Screen keeps its last usable size and Camera's aspect has no zero
    // height to divide by. An unchanged size is not set again.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
}

// Empties SDL's queue and flushes the pointer feed once at the end. A request to close does not
// stop the loop, so the events behind it are still handled.
bool SdlWindow::PumpEvents() {
    Impl& m = *impl_;
    bool open = true;
    // Window points to screen pixels, origin bottom left.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(m.window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(m.renderer.get(), &pw, &ph);
    // Mouse events come in window points, which can be larger than pixels on a dense display. With
    // a 540 x 1170 window drawn at 1080 x 2340, a click at (100, 100) becomes (200, 2140).
    auto pixel = [&](float x, float y) {
        return glm::vec2(x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
                         static_cast<float>(ph) - y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1)));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
                // Backspace and Enter do not arrive as text input events, so they are passed on as
                // characters.
                if (e.key.keysym.sym == SDLK_ESCAPE) open = false;
                else if (e.key.keysym.sym == SDLK_BACKSPACE) InputModule::Get().TypeText("\b");
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) InputModule::Get().TypeText("\n");
                break;
            case SDL_TEXTINPUT: InputModule::Get().TypeText(e.text.text); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ApplyScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The ad placeholder covers the screen: a click there is a click on the ad.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && AdMediation::IsShowing()) {
                    // Leaving the case here keeps the press from reaching the game below the ad.
                    AdMediation::Click();
                    break;
                }
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    m.pointer.Down(kMouseFinger, pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    m.pointer.Move(kMouseFinger, pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    m.pointer.Up(kMouseFinger, pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch positions come as fractions of the window.
                glm::vec2 p(e.tfinger.x * static_cast<float>(pw), (1.0f - e.tfinger.y) * static_cast<float>(ph));
                int finger = m.FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                // A move or lift of a touch that is not tracked, such as one that clicked an ad.
                if (finger < 0) break;
                if (e.type == SDL_FINGERDOWN && AdMediation::IsShowing()) {
                    AdMediation::Click();
                    // Forgetting the touch makes its later moves and its lift count as unknown, so
                    // the game sees no part of it.
                    m.fingers.erase(e.tfinger.fingerId);
                    break;
                }
                if (e.type == SDL_FINGERDOWN) m.pointer.Down(finger, p);
                else if (e.type == SDL_FINGERMOTION) m.pointer.Move(finger, p);
                else {
                    m.pointer.Up(finger, p);
                    m.fingers.erase(e.tfinger.fingerId);
                }
                break;
            }
            default: break;
        }
    }
    // A window that lost the mouse button's release (focus moved away) lets go of it.
    if (!(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) && InputModule::Get().IsDown(kMouseFinger)) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        m.pointer.Up(kMouseFinger, pixel(static_cast<float>(x), static_cast<float>(y)));
    }
    // Comes after the release made up above, so that is part of the same flush.
    m.pointer.Flush();
    return open;
}

// Draws the items in list order, so later ones cover earlier ones.
bool SdlWindow::Paint(const DrawList& list, const std::filesystem::path& screenshot, std::string* error) {
    Impl& m = *impl_;
    SDL_Renderer* r = m.renderer.get();
    const int h = m.Height();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const DrawItem& item : list) {
        // Such an alpha rounds to about 0 of 255 and would not show. A text skipped here is not
        // marked used, so its texture is dropped below.
        if (item.color.a <= 0.002f) continue;
        switch (item.kind) {
            case DrawItem::Kind::Fan: m.Fan(item, h); break;
            case DrawItem::Kind::Line: m.Line(item, h); break;
            case DrawItem::Kind::Text: m.Text(item, h); break;
        }
    }
    // Texts not drawn this frame are let go.
    for (auto it = m.texts.begin(); it != m.texts.end();) {
        // erase returns the next entry, so the loop steps on by itself only when it keeps one.
        if (!it->second.used) it = m.texts.erase(it);
        else (it++)->second.used = false;
    }

    bool ok = true;
    if (!screenshot.empty()) {
        int w = 0, hh = 0;
        SDL_GetRendererOutputSize(r, &w, &hh);
        SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, hh, 32, SDL_PIXELFORMAT_RGB888));
        // The pixels are read before SDL_RenderPresent, since the back buffer's content is not
        // defined after it. The checks stop at the first failure, so a missing surface is not
        // touched.
        if (!shot || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) != 0 ||
            SDL_SaveBMP(shot.get(), screenshot.string().c_str()) != 0) {
            ok = false;
            if (error) *error = "cannot write the screenshot " + screenshot.string() + " (" + SDL_GetError() + ")";
        }
    }
    // The frame is shown even when the screenshot failed.
    SDL_RenderPresent(r);
    return ok;
}

}  // namespace engine
