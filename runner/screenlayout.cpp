/*
 * Derives window scale, panel sizes and positions from the screen's measures alone, keeping no
 * state. Fractional lengths go through scaled(), while the test panel's width and the navigator's
 * centring use integer division.
 */
#include "runner/screenlayout.h"

#include <cmath>

namespace runner {

// Both bounds belong to Middle: heights 1024 and 1400 are Middle, 1023 is Small, 1401 is Large.
ScreenSizeClass screenSizeClass(const platform::ScreenInfo& screen) {
    if (screen.height < 1024) return ScreenSizeClass::Small;
    if (screen.height <= 1400) return ScreenSizeClass::Middle;
    return ScreenSizeClass::Large;
}

TestPanelLayout testPanelLayout(const platform::ScreenInfo& screen) {
    switch (screenSizeClass(screen)) {
    case ScreenSizeClass::Small:
        return {QSize(960, 720), screen.width / 7, 720};
    case ScreenSizeClass::Middle:
        return {QSize(1240, 930), screen.width / 8, 930};
    case ScreenSizeClass::Large:
        break;
    }
    return {QSize(1720, 1290), screen.width / 9, 1290};
}

// The limit is 1000, not the size class's 1024, so a height of 1010 gets the larger box with the
// Small test panel.
QSize pictureBoxSize(const platform::ScreenInfo& screen) {
    return screen.height <= 1000 ? QSize(960, 720) : QSize(1200, 900);
}

WindowScale mainWindowScale(const platform::ScreenInfo& screen) {
    WindowScale scale;
    if (screen.width <= 0 || screen.height <= 0) return scale;
    // height / width >= 768 / 1024, compared without rounding
    const bool tallEnough =
        static_cast<long long>(screen.height) * 1024 >= static_cast<long long>(screen.width) * 768;
    // 1920 x 1080 is wider than 4:3, so the height decides: 1080 / 768 = 1.40625. At 120 dots per
    // inch the font factor becomes 1.40625 * 0.8 = 1.125.
    scale.geometry = tallEnough ? screen.width / 1024.0 : screen.height / 768.0;
    scale.font = scale.geometry;
    if (screen.dotsPerInch > 0 && screen.dotsPerInch != 96) scale.font *= 96.0 / screen.dotsPerInch;
    return scale;
}

int scaled(int designLength, double factor) {
    return static_cast<int>(std::lround(designLength * factor));
}

QRect quadrixHelpRect(const platform::ScreenInfo& screen) {
    return QRect(10, 10, scaled(screen.width, 0.55), scaled(screen.height, 0.85));
}

QRect mediaPicturePanelRect(const platform::ScreenInfo& screen) {
    const int width = scaled(screen.width, 0.37);
    return QRect(screen.width - width - 30, 10, width, width);
}

// Centred, with one navigator height left free below it.
QPoint navigatorPosition(const platform::ScreenInfo& screen, QSize navigatorSize) {
    return QPoint((screen.width - navigatorSize.width()) / 2, screen.height - 2 * navigatorSize.height());
}

int chessMoveListWidth(const platform::ScreenInfo& screen) {
    return scaled(screen.width, 0.20);
}

int archiveTextWidth(int windowWidth) {
    return scaled(windowWidth, 0.75);
}

} // namespace runner
