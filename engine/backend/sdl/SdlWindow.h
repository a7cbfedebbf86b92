#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/DrawList.h"

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 1170;
    std::string title = "mia";
    std::filesystem::path font;  // empty: DejaVu Sans where the system keeps it
};

// The game's window: SDL2 with its 2D renderer (a software one will do), drawing a draw list,
// feeding the mouse and touches to the input module as fingers, typed text to input fields,
// and keeping engine::Screen at the window's size.
class SdlWindow {
public:
    // Nothing, with the reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles what the window reported since the last call and passes it to the current World.
    // False once the player closed the window or pressed Escape.
    bool PumpEvents();
    // Sets the screen size to the window's (after the World exists, since a World resets it).
    void ApplyScreenSize();
    // Paints the list and shows it; with `screenshot`, also writes the picture there as a BMP
    // (false with the reason when it cannot).
    bool Paint(const DrawList& list, const std::filesystem::path& screenshot = {}, std::string* error = nullptr);

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
