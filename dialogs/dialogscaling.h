#pragma once
// The size rules the two script dialogs share: how a window designed for a
// 1024 x 768 screen at 96 dots per inch scales itself at creation, and its
// font size on tall screens.

#include "system/screeninfo.h"

namespace dialogs {

// The design sizes of a window and of the one control that stretches with
// it horizontally (the grid row, the radio row); all in pixels.
struct ScaledWindow {
    int width = 0;
    int height = 0;
    int stretchWidth = 0; // the stretching control's width
    double factor = 1.0;  // 96 / dots per inch: every other design size is multiplied by it
    int scaled(int designPixels) const;
};

// Creation scaling: on screens taller than 0.625 of their width the window
// width follows the screen width (width x screen width / 1024), otherwise the
// height follows the screen height; a window font of other than 96 dots per
// inch then scales everything by 96 / dots per inch. The stretching control
// keeps its distance to the window's right edge.
ScaledWindow scaleToScreen(const platform::ScreenInfo& screen, int designWidth, int designHeight,
                           int designStretchWidth);

// Rounds to the nearest whole number, halves to even, as every size rule here does.
int roundToInt(double value);

// The window font on tall screens: base - 2 above 1000 pixels, - 3 above
// 1200, - 4 above 1400.
int windowFontSize(const platform::ScreenInfo& screen, int baseSize);

} // namespace dialogs
