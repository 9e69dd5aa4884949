#pragma once
// Screen-size dependent layout of the main window: every window is designed
// for 1024 x 768 at 96 dots per inch; these pure functions say how it is
// scaled and sized on a given screen.

#include "system/screeninfo.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace runner {

// The screen height chooses the page canvas and the test panel.
enum class ScreenSizeClass { Small, Middle, Large };

ScreenSizeClass screenSizeClass(const platform::ScreenInfo& screen);

struct TestPanelLayout {
    QSize pageCanvas; // text, title and QUADRIX pages are drawn on it
    int panelWidth = 0;
    int panelHeight = 0;
};
TestPanelLayout testPanelLayout(const platform::ScreenInfo& screen);

// The box transitions and picture formats work in.
QSize pictureBoxSize(const platform::ScreenInfo& screen);

// How the main window scales its design. `geometry` applies to positions and
// sizes: screen width / 1024 on screens at least as tall as 4:3, else screen
// height / 768. `font` applies to font point sizes and corrects in addition
// a font resolution other than 96 dots per inch, so text keeps its designed
// pixel size (Qt already grows point sizes with the resolution).
struct WindowScale {
    double geometry = 1.0;
    double font = 1.0;
};
WindowScale mainWindowScale(const platform::ScreenInfo& screen);

// Rounds a design length scaled by `factor` to whole pixels.
int scaled(int designLength, double factor);

// Window activation geometry.
QRect quadrixHelpRect(const platform::ScreenInfo& screen);                         // Memo7
QRect mediaPicturePanelRect(const platform::ScreenInfo& screen);                   // Panel7
QPoint navigatorPosition(const platform::ScreenInfo& screen, QSize navigatorSize); // Panel1
int chessMoveListWidth(const platform::ScreenInfo& screen);                        // RichEdit7

// 75 % of the new window width for RichEdit1 and Memo1 when the window resizes.
int archiveTextWidth(int windowWidth);

} // namespace runner
