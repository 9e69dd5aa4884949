// The pure rules under the picture: world to pixel with even rounding, the
// grid step table, the border fill and the text transformations.

#include "quadrix/floodfill.h"
#include "quadrix/graphicsfonts.h"
#include "quadrix/textoutput.h"
#include "quadrix/worldtopixel.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

using quadrix::WorldToPixel;

struct PixelCase {
    double x, y;
    int halfWidth;
    QPoint expected;
    const char* why;
};

TEST(WorldToPixel, RoundsHalvesToEvenAndDoesNotClip) {
    const double inf = std::numeric_limits<double>::infinity();
    const PixelCase cases[] = {
        {0, 0, 10, {280, 280}, "280.5 goes down to the even 280"},
        {10, 10, 10, {561, 0}, "the upper corner lies just outside the last pixel"},
        {-10, -10, 10, {0, 561}, "the lower-left corner"},
        {-20, -20, 30, {94, 468}, "93.5 goes up to the even 94, 467.5 to 468"},
        {1, 0, 10, {309, 280}, "308.55 to the nearest"},
        {0, 0, -10, {280, 280}, "the half-width counts by its absolute value"},
        {25, -25, 10, {982, 982}, "points outside give pixels outside"},
        {1e300, -1e300, 10, {quadrix::kFarPixel, quadrix::kFarPixel}, "far outside stays bounded"},
        {-inf, std::nan(""), 10, {-quadrix::kFarPixel, quadrix::kFarPixel}, "no overflow for inf and NaN"},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(WorldToPixel(c.x, c.y, c.halfWidth, 561, 561), c.expected) << c.why;
}

TEST(GridStep, FollowsTheTableAndGoesOnAbove100) {
    const std::pair<long long, int> cases[] = {{1, 1},   {5, 1},    {6, 2},    {7, 2},     {20, 2},
                                               {21, 4},  {40, 4},   {41, 6},   {61, 8},    {80, 8},
                                               {81, 10}, {100, 10}, {101, 12}, {1000, 100}};
    for (const auto& [b, s] : cases)
        EXPECT_EQ(quadrix::gridStep(b), s) << "b = " << b;
}

// A white picture with a black square outline from (10, 10) to (29, 29).
QImage squareOutline(int size = 40) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(10, 10, 19, 19);
    return image;
}

TEST(FloodFill, FillsExactlyTheClosedRegion) {
    QImage image = squareOutline();
    ASSERT_TRUE(quadrix::floodFill(image, {20, 20}, qRgb(0, 0, 0), qRgb(0, 0, 255)));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool border =
                (x == 10 || x == 29 || y == 10 || y == 29) && x >= 10 && x <= 29 && y >= 10 && y <= 29;
            const bool inside = x > 10 && x < 29 && y > 10 && y < 29;
            const QRgb want = border ? qRgb(0, 0, 0) : inside ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
            ASSERT_EQ(image.pixel(x, y), want) << x << "," << y;
        }
}

TEST(FloodFill, RefusesSeedsOnTheBorderOrOutside) {
    for (QPoint seed : {QPoint(10, 15), QPoint(-1, 5), QPoint(40, 5), QPoint(5, 1 << 20)}) {
        QImage image = squareOutline();
        const QImage before = image;
        EXPECT_FALSE(quadrix::floodFill(image, seed, qRgb(0, 0, 0), qRgb(0, 0, 255)));
        EXPECT_EQ(image, before);
    }
}

TEST(FloodFill, StopsAtADiagonalGapAndSurvivesAFillInItsOwnColour) {
    // Two regions that touch only at a corner stay apart (four neighbours).
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    ASSERT_TRUE(quadrix::floodFill(image, {0, 0}, qRgb(0, 0, 0), qRgb(255, 0, 0)));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));

    // White filled with white up to a border colour that does not occur:
    // every pixel once, then the fill ends.
    QImage big(1500, 1500, QImage::Format_RGB32);
    big.fill(Qt::white);
    ASSERT_TRUE(quadrix::floodFill(big, {700, 700}, qRgb(0, 0, 0), qRgb(255, 255, 255)));
    EXPECT_EQ(big.pixel(0, 1499), qRgb(255, 255, 255));
}

TEST(FloodFill, FollowsAWindingCorridorWithoutRecursion) {
    // A serpentine of one-pixel corridors: a recursive fill would go
    // hundreds of thousands of calls deep here.
    const int n = 801;
    QImage image(n, n, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 1; y < n; y += 2)
        for (int x = 0; x < n; ++x)
            if (!((y / 2) % 2 == 0 ? x == n - 1 : x == 0)) image.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(quadrix::floodFill(image, {0, 0}, qRgb(0, 0, 0), qRgb(0, 128, 0)));
    EXPECT_EQ(image.pixel(0, n - 1), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(n - 1, n - 1), qRgb(0, 128, 0));
}

TEST(TextRules, FreeAndLabelTexts) {
    // TXT: a quote becomes a blank and raises the next letter; underscores are blanks, runs of blanks one.
    const std::pair<QString, QString> free[] = {
        {QStringLiteral("PUNKT_\"A"), QStringLiteral("punkt A")},
        {QStringLiteral("A__B"), QStringLiteral("a b")},
        {QStringLiteral("\"HALLO\"WELT"), QStringLiteral(" Hallo Welt")},
        {QStringLiteral("X\""), QStringLiteral("x ")},
        {QString(), QString()},
    };
    for (const auto& [typed, drawn] : free)
        EXPECT_EQ(quadrix::freeText(typed), drawn) << qPrintable(typed);
    // LIB and WIB keep their blanks as they are.
    EXPECT_EQ(quadrix::labelText(QStringLiteral("SEITE_A__B")), QStringLiteral("seite a  b"));
    EXPECT_EQ(quadrix::symbolFontText(QStringLiteral("abgpw X1")), QString::fromUtf8("αβγπω Ξ1"));
}

TEST(TextRules, TextLineNumbersAndPositions) {
    const std::pair<const char*, int> lines[] = {{"3", 3},  {" 25 ", 25}, {"0", 1}, {"30", 1},
                                                 {"-2", 1}, {"2.5", 1},   {"", 1},  {"x", 1}};
    for (const auto& [text, n] : lines)
        EXPECT_EQ(quadrix::textLineNumber(QString::fromLatin1(text)), n) << text;
    EXPECT_EQ(quadrix::textLinePosition(3, 561, 561), QPoint(22, 61));
    EXPECT_EQ(quadrix::textLinePosition(25, 724, 724), QPoint(25, 25 * 27 - 2));
}

} // namespace
