#pragma once
// The calculator window's sizes for a screen: it is designed for 1024 x 768
// at 96 dots per inch and scales itself once, at creation.

#include "system/screeninfo.h"

namespace calculator {

struct CalculatorLayout {
    double factor = 1.0; // every design position and size is multiplied by it
    int width = 0;       // the window
    int height = 0;
    int windowFontPoints = 8; // the window font (bold), scaled
    int entryFontPoints = 14; // Edit1, Arial plain
    int listFontPoints = 10;  // the variable list, Courier New bold

    int scaled(int designPixels) const;
};

// The window's design size in design pixels.
inline constexpr int kDesignWidth = 700;
inline constexpr int kDesignHeight = 560;

// With r = height / width of the screen: fonts of other than 96 dots per inch
// scale by 96 / dpi when r > 0.625; at 96 dpi a wide screen (r <= 0.625)
// scales by 120 / 96; when r > 0.625 the window then scales by screen width /
// 1024 and its width and height become screen width x size / 1280. The entry
// font is the window font + 6 below 1280 screen pixels, + 4 from there on;
// the list font + 2 and + 0.
CalculatorLayout calculatorLayout(const platform::ScreenInfo& screen);

} // namespace calculator
