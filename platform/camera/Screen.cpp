#include "platform/camera/Screen.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    g_width = width;
    g_height = height;
}

}  // namespace platform
