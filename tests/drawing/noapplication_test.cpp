// Without a QGuiApplication Qt cannot reach any font: the picture still
// draws its lines and fills and leaves the texts out, instead of aborting.

#include "quadrix/drawingsurface.h"
#include "quadrix/graphicsfonts.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

TEST(WithoutApplication, LinesAndFillsDrawTextsAreLeftOut) {
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    quadrix::WorkArea area = quadrix::WorkArea::create(platform::ScreenInfo::of(1024, 837));
    quadrix::DrawingSurface& surface = quadrix::DrawingSurface::of(area);
    surface.frameAndAxes(true);
    surface.markPoint(surface.worldToPixel(2, 3), QStringLiteral("A"));
    surface.textOut({20, 20}, QStringLiteral("Text"));
    EXPECT_EQ(area.image1.pixel(280, 50) & 0xffffff, 0x0000ffu) << "axis";
    surface.state().fillColour = Qt::red;
    surface.state().fillBorderColour = Qt::black;
    surface.floodFill({100, 100});
    EXPECT_EQ(area.image1.pixel(0, 50) & 0xffffff, 0x000000u) << "frame";
    EXPECT_EQ(area.image1.pixel(20, 25) & 0xffffff, 0xff0000u) << "filled, no text";
    EXPECT_TRUE(surface.textExtent(QStringLiteral("Text")).isEmpty());
    EXPECT_FALSE(quadrix::installLineDrawFont(QStringLiteral("/nonexistent")));
}

} // namespace
