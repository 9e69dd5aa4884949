/*
 * Checks the arithmetic that places pictures, using plain sizes and images without opening a
 * window. fitPicture is tested against a window, with and without scaling. The box functions are
 * tested in two steps: fitPictureToBoxRect must give the right rectangle, and fitPictureToBox must
 * return pixels that agree with that geometry. The last test pins the box and canvas sizes chosen
 * from the screen.
 */
#include "runner/picturefit.h"

#include <gtest/gtest.h>

using namespace runner;

TEST(PictureFit, FitToTheWindowScalesByTheSmallerRatioThenTwentyLess) {
    // 1600 x 1200 on 1280 x 1024: factor min(0.8, 0.853) = 0.8.
    const FittedPicture fit = fitPicture({1600, 1200}, {1280, 1024}, true);
    EXPECT_DOUBLE_EQ(fit.scaleFactor, 0.8);
    // 1600 x 1200 times 0.8 is 1280 x 960, and 20 comes off each dimension. scaleFactor stays at
    // 0.8, the value before that subtraction.
    EXPECT_EQ(fit.size, QSize(1260, 940));
    EXPECT_EQ(fit.position, QPoint(8, 40)); // centred, 2 pixels left and up
    EXPECT_FALSE(fit.scrollBars);

    // 4000 x 3000 on 1920 x 1080: factor 0.36.
    EXPECT_EQ(fitPicture({4000, 3000}, {1920, 1080}, true).size, QSize(1420, 1060));
}

TEST(PictureFit, UnfittedPicturesKeepTheirSizeAndScrollOnlyWhenLarger) {
    const FittedPicture small = fitPicture({400, 300}, {1024, 768}, false);
    EXPECT_EQ(small.size, QSize(400, 300));
    // (1024 - 400) / 2 - 2 = 310 and (768 - 300) / 2 - 2 = 232.
    EXPECT_EQ(small.position, QPoint(310, 232));
    EXPECT_DOUBLE_EQ(small.scaleFactor, 1.0);
    EXPECT_FALSE(small.scrollBars);

    // Only the width exceeds the window, and that is enough for scroll bars. The left edge would
    // be (1024 - 2000) / 2 - 2 = -490.
    const FittedPicture large = fitPicture({2000, 500}, {1024, 768}, false);
    EXPECT_TRUE(large.scrollBars);
    EXPECT_EQ(large.position, QPoint(0, 132)); // negative left becomes 0
}

TEST(PictureFit, FitIntoTheBoxByFormat) {
    struct Case {
        QSize source, box;
        int format;
        QRect expected;
    } cases[] = {
        {{400, 300}, {960, 720}, 0, {280, 210, 400, 300}},   // standard keeps small pictures
        {{400, 300}, {800, 600}, 1, {0, 0, 800, 600}},       // medium enlarges
        {{400, 400}, {800, 600}, 1, {100, 0, 600, 600}},     // centred on the black box
        {{1000, 500}, {1920, 1080}, 2, {0, 60, 1920, 960}},  // bands of 60 above and below
        {{800, 1200}, {960, 720}, 0, {240, 0, 480, 720}},    // higher than the box
        {{2000, 500}, {960, 720}, 0, {0, 240, 960, 240}},    // wider than the box
        {{4000, 3000}, {1200, 900}, 0, {0, 0, 1200, 900}},   // both larger
        {{4000, 1000}, {1200, 900}, 0, {0, 300, 1200, 300}}, // both larger, width decides
    };
    // The aspect ratio is kept: 800 x 1200 in 960 x 720 scales by min(1.2, 0.6) to 480 x 720, so x
    // is (960 - 480) / 2 = 240.
    for (const Case& c : cases)
        EXPECT_EQ(fitPictureToBoxRect(c.source, c.box, c.format), c.expected)
            << c.source.width() << "x" << c.source.height() << " format " << c.format;
}

TEST(PictureFit, BoxPictureIsBlackAroundTheStretchedSource) {
    QImage source(1000, 500, QImage::Format_RGB32);
    source.fill(QColor(0, 200, 0));
    const QImage boxed = fitPictureToBox(source, {1920, 1080}, 2);
    ASSERT_EQ(boxed.size(), QSize(1920, 1080));
    // The picture covers rows 60 to 1019, so rows 30 and 1050 lie in the bands, and (5, 65) lies
    // just inside its top left corner.
    EXPECT_EQ(boxed.pixelColor(960, 30), QColor(Qt::black));
    EXPECT_EQ(boxed.pixelColor(960, 1050), QColor(Qt::black));
    EXPECT_EQ(boxed.pixelColor(960, 540), QColor(0, 200, 0));
    EXPECT_EQ(boxed.pixelColor(5, 65), QColor(0, 200, 0));
}

TEST(PictureFit, SizesThatDependOnTheScreen) {
    EXPECT_EQ(standardPictureBox(768), QSize(960, 720));
    EXPECT_EQ(standardPictureBox(1000), QSize(960, 720));
    EXPECT_EQ(standardPictureBox(1024), QSize(1200, 900));
    EXPECT_EQ(pictureBoxForFormat(1, {1920, 1080}), QSize(800, 600));
    EXPECT_EQ(pictureBoxForFormat(2, {1920, 1080}), QSize(1920, 1080));
    EXPECT_EQ(pageCanvasSize(768), QSize(960, 720));
    // The canvas steps up between heights 1400 and 1401, so both sides of that limit are tested.
    EXPECT_EQ(pageCanvasSize(1024), QSize(1240, 930));
    EXPECT_EQ(pageCanvasSize(1400), QSize(1240, 930));
    EXPECT_EQ(pageCanvasSize(1401), QSize(1720, 1290));
}
