/*
 * Turns design sizes into sizes for a given screen, in two steps: first one dimension follows the
 * screen, then the font resolution scales all of them.
 */
#include "dialogs/dialogscaling.h"

#include <cmath>

namespace dialogs {

// Halves go to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int roundToInt(double value) {
    return static_cast<int>(std::nearbyint(value));
}

int ScaledWindow::scaled(int designPixels) const {
    return roundToInt(designPixels * factor);
}

ScaledWindow scaleToScreen(const platform::ScreenInfo& screen, int designWidth, int designHeight,
                           int designStretchWidth) {
    ScaledWindow w;
    w.width = designWidth;
    w.height = designHeight;
    w.stretchWidth = designStretchWidth;
    // The size checks also prevent a division by zero. For 1280 x 1024 a width of 472 becomes 590
    // and a stretch width of 400 becomes 518, so the difference of 72 stays. A ratio of exactly
    // 0.625 takes the other branch.
    if (screen.width > 0 && screen.height > 0 && static_cast<double>(screen.height) / screen.width > 0.625) {
        const int newWidth = roundToInt(static_cast<double>(screen.width) * designWidth / 1024.0);
        w.stretchWidth += newWidth - w.width;
        w.width = newWidth;
    } else {
        w.height = roundToInt(static_cast<double>(screen.height) * designHeight / 768.0);
    }
    if (screen.dotsPerInch > 0 && screen.dotsPerInch != 96) {
        // The factor must be set first, since scaled() reads it in the next lines.
        w.factor = 96.0 / screen.dotsPerInch;
        w.width = w.scaled(w.width);
        w.height = w.scaled(w.height);
        w.stretchWidth = w.scaled(w.stretchWidth);
    }
    return w;
}

int windowFontSize(const platform::ScreenInfo& screen, int baseSize) {
    int size = baseSize;
    if (screen.height > 1000) size = baseSize - 2;
    if (screen.height > 1200) size = baseSize - 3;
    if (screen.height > 1400) size = baseSize - 4;
    return size;
}

} // namespace dialogs
