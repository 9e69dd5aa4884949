// `quadrix run --png` and `quadrix step --png` write the drawing surface's
// picture: checked by pixels of the written file (a 1024 x 768 screen gives
// a 515-pixel picture, b = 10: centre (257, 257), unit tick at x = 282).

#include "drawing/drawingpaths.h"
#include "drawing/drawingtool.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QImage runTool(const QStringList& arguments, const QString& png) {
    QProcess tool;
    tool.start(QStringLiteral(QUADRIX_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    return QImage(png);
}

QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffff;
}

TEST(QuadrixTool, RunWritesThePicture) {
    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("axes.png"));
    const QImage picture = runTool(
        {QStringLiteral("run"), QStringLiteral("--png"), png, QStringLiteral(DRAWING_DATA_DIR "/axes.txt")},
        png);
    ASSERT_EQ(picture.size(), QSize(515, 515));
    EXPECT_EQ(rgb(picture, 514, 100), 0x000000u) << "frame";
    EXPECT_EQ(rgb(picture, 257, 100), 0x0000ffu) << "y axis";
    EXPECT_EQ(rgb(picture, 282, 255), 0x0000ffu) << "unit tick";
    // A(2,3) at (309, 180): its cross.
    EXPECT_EQ(rgb(picture, 307, 180), 0x000000u);
    EXPECT_EQ(rgb(picture, 309, 178), 0x000000u);
    // TXZ(3,H) on line 3 at (515 div 46 + 10, (515 div 19) ...): ink just below y = 19 * 3 - 2.
    bool ink = false;
    for (int y = 55; y < 75; ++y)
        for (int x = 21; x < 35; ++x)
            ink = ink || rgb(picture, x, y) != 0xffffffu;
    EXPECT_TRUE(ink);
}

TEST(QuadrixTool, StepWritesThePictureOfOneLine) {
    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("step.png"));
    const QImage picture = runTool({QStringLiteral("step"), QStringLiteral("--png"), png,
                                    QStringLiteral(DRAWING_DATA_DIR "/axes.txt"), QStringLiteral("0")},
                                   png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(rgb(picture, 257, 100), 0x0000ffu);
}

} // namespace
