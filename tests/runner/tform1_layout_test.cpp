// Screen-size classes, picture box and the window scale of the main window.

#include "runner/screenlayout.h"

#include <gtest/gtest.h>

namespace {

using runner::ScreenSizeClass;

// Checks the pure layout functions, which turn a screen's size and font resolution into sizes,
// positions and scale factors, without opening a window. Each table row holds a screen and the
// results expected for it, and one parameterised test runs every row through the functions. Rows
// sit on both sides of the height limits, so a shifted comparison fails. Two plain tests add font
// resolution and rounding.
struct LayoutCase {
    int width, height;
    ScreenSizeClass sizeClass;
    QSize canvas;
    // The width is a whole-number fraction of the screen width that depends on the class: a
    // seventh for Small (1024 / 7 = 146), an eighth for Middle (1280 / 8 = 160) and a ninth for
    // Large (1920 / 9 = 213).
    int panelWidth, panelHeight;
    // Switches at a different height from the canvas: 1280x1001 already has the 1200x900 box while
    // its class is still Small.
    QSize pictureBox;
    // Equals the smaller of width / 1024 and height / 768. For 1920x1080 these are 1.875 and
    // 1.40625, so the height decides.
    double geometryScale;
    const char* why;
};

class ScreenLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayout, SizeClassPictureBoxAndScale) {
    const LayoutCase& c = GetParam();
    const auto screen = platform::ScreenInfo::of(c.width, c.height);
    EXPECT_EQ(runner::screenSizeClass(screen), c.sizeClass) << c.why;
    const runner::TestPanelLayout panel = runner::testPanelLayout(screen);
    EXPECT_EQ(panel.pageCanvas, c.canvas) << c.why;
    EXPECT_EQ(panel.panelWidth, c.panelWidth) << c.why;
    EXPECT_EQ(panel.panelHeight, c.panelHeight) << c.why;
    EXPECT_EQ(runner::pictureBoxSize(screen), c.pictureBox) << c.why;
    const runner::WindowScale scale = runner::mainWindowScale(screen);
    EXPECT_DOUBLE_EQ(scale.geometry, c.geometryScale) << c.why;
    EXPECT_DOUBLE_EQ(scale.font, c.geometryScale) << c.why << " (96 dpi: fonts scale alike)";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, testing::Values(
    //         screen      class                    canvas       test panel           picture box  scale
    LayoutCase{1024, 768,  ScreenSizeClass::Small,  {960, 720},  1024 / 7, 720,  {960, 720},  1.0,
               "design screen"},
    LayoutCase{1280, 1024, ScreenSizeClass::Middle, {1240, 930}, 160, 930,       {1200, 900}, 1.25,
               "5:4 is taller than 4:3: width / 1024"},
    LayoutCase{1920, 1080, ScreenSizeClass::Middle, {1240, 930}, 240, 930,       {1200, 900}, 1080 / 768.0,
               "wide screen: height / 768"},
    LayoutCase{1280, 1000, ScreenSizeClass::Small,  {960, 720},  1280 / 7, 720,  {960, 720},  1.25,
               "height 1000 keeps the small picture box"},
    LayoutCase{1280, 1001, ScreenSizeClass::Small,  {960, 720},  1280 / 7, 720,  {1200, 900}, 1.25,
               "height 1001: large picture box, still the small canvas"},
    LayoutCase{1920, 1400, ScreenSizeClass::Middle, {1240, 930}, 240, 930,       {1200, 900}, 1400 / 768.0,
               "height 1400 is still the middle class"},
    LayoutCase{1920, 1401, ScreenSizeClass::Large,  {1720, 1290}, 1920 / 9, 1290, {1200, 900}, 1401 / 768.0,
               "height 1401 is the largest class"},
    LayoutCase{2560, 1440, ScreenSizeClass::Large,  {1720, 1290}, 2560 / 9, 1290, {1200, 900}, 1440 / 768.0,
               "QHD: height / 768"},
    LayoutCase{1600, 1200, ScreenSizeClass::Middle, {1240, 930}, 200, 930,       {1200, 900}, 1600 / 1024.0,
               "exactly 4:3 counts as tall enough: width / 1024"}));
// clang-format on

TEST(ScreenLayout, FontResolutionOtherThan96CorrectsFontsOnly) {
    // The third argument is the font resolution. At 120 dpi the font factor is 1.25 * 0.8 = 1.0,
    // while the geometry factor stays at 1.25.
    const runner::WindowScale scale = runner::mainWindowScale(platform::ScreenInfo::of(1280, 1024, 120));
    EXPECT_DOUBLE_EQ(scale.geometry, 1.25);
    EXPECT_DOUBLE_EQ(scale.font, 1.25 * 96.0 / 120.0);
}

TEST(ScreenLayout, ActivationGeometryRoundsToWholePixels) {
    const auto screen = platform::ScreenInfo::of(1366, 768);
    // 55 % of 1366 = 751.3, 85 % of 768 = 652.8
    EXPECT_EQ(runner::quadrixHelpRect(screen), QRect(10, 10, 751, 653));
    // 37 % of 1366 = 505.42: a square panel 30 pixels from the right edge
    EXPECT_EQ(runner::mediaPicturePanelRect(screen), QRect(1366 - 505 - 30, 10, 505, 505));
    // The bar is centred across the screen, (1366 - 1000) / 2 = 183, and its top lies 68 pixels
    // above the bottom edge.
    EXPECT_EQ(runner::navigatorPosition(screen, QSize(1000, 34)), QPoint(183, 768 - 68));
    EXPECT_EQ(runner::archiveTextWidth(1023), 767); // 767.25
}

} // namespace
