/*
 * Turns the screen's size and resolution into one scale factor, from which the window size and
 * then the fonts are derived. The window size is taken before the font sizes, but neither feeds
 * back into the factor.
 */
#include "calculator/calculatorlayout.h"

#include <algorithm>
#include <cmath>

namespace calculator {

namespace {
int rounded(double v) {
    return static_cast<int>(std::lround(v));
}
} // namespace

int CalculatorLayout::scaled(int designPixels) const {
    return rounded(designPixels * factor);
}

CalculatorLayout calculatorLayout(const platform::ScreenInfo& screen) {
    CalculatorLayout layout;
    // A width of 0 would divide by zero; 0.75 treats such a screen as tall.
    const double r = screen.width > 0 ? double(screen.height) / screen.width : 0.75;
    const bool tall = r > 0.625;
    if (screen.dotsPerInch > 0 && screen.dotsPerInch != 96 && tall)
        layout.factor *= 96.0 / screen.dotsPerInch;
    if (screen.dotsPerInch == 96 && !tall) layout.factor *= 120.0 / 96.0;
    if (tall) layout.factor *= screen.width / 1024.0;
    layout.width = layout.scaled(kDesignWidth);
    layout.height = layout.scaled(kDesignHeight);
    if (tall) {
        // On 1024 x 768 at 96 dpi the factor stays 1, so the window becomes 1024 * 700 / 1280 =
        // 560 wide and 448 high.
        layout.width = rounded(double(screen.width) * layout.width / 1280.0);
        layout.height = rounded(double(screen.width) * layout.height / 1280.0);
    }
    layout.windowFontPoints = std::max(1, layout.scaled(8));
    const bool narrow = screen.width < 1280;
    layout.entryFontPoints = layout.windowFontPoints + (narrow ? 6 : 4);
    layout.listFontPoints = layout.windowFontPoints + (narrow ? 2 : 0);
    return layout;
}

} // namespace calculator
