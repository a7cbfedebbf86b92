/*
 * Holds the screen size in two process statics that SetSize changes together or not at all.
 */
#include "engine/input/Screen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"

namespace engine {

namespace {
ProcessStatic<int> gWidth(1080);
ProcessStatic<int> gHeight(2340);
}  // namespace

int Screen::width() { return *gWidth; }
int Screen::height() { return *gHeight; }

void Screen::SetSize(int width, int height) {
    // Both values are checked before either is stored, so 0 x 800 leaves the old width and height
    // in place.
    if (width < 1 || height < 1) {
        Log::Error("screen: refused the size " + std::to_string(width) + " x " + std::to_string(height) +
                   "; keeping " + std::to_string(*gWidth) + " x " + std::to_string(*gHeight));
        return;
    }
    gWidth = width;
    gHeight = height;
}

}  // namespace engine
