#pragma once
// The screen a window is laid out for. Windows receive it, so that every size
// rule can be computed (and tested) for any screen.

namespace platform {

struct ScreenInfo {
    int width = 1024;
    int height = 768;
    int dotsPerInch = 96; // logical pixels per inch of the window font

    static constexpr ScreenInfo of(int w, int h, int dpi = 96) { return ScreenInfo{w, h, dpi}; }
};

} // namespace platform
