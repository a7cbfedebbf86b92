#pragma once

namespace engine {

// The screen size in pixels: a phone in portrait (1080 x 2340) unless the command line or a
// test sets it. Starts over with every new World, like the other process statics.
class Screen {
public:
    static int width();
    static int height();
    // A size below one pixel is refused with a log line, so nothing ever divides by zero.
    static void SetSize(int width, int height);
};

}  // namespace engine
