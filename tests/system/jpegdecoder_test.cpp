/*
 * Checks the JPEG decoder on pictures that are encoded in memory, so no picture files are needed.
 * One test compares pixels, format and the size chosen for a given box; the other feeds in broken
 * or oversized data and expects a null image with an error text. Each test first calls
 * application(), then uses one decoder for its cases in turn.
 */
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using platform::JpegDecoder;

namespace {
QGuiApplication& application() {
    return headless::guiApplication();
}

QByteArray solidJpeg(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return JpegDecoder().encode(img, 95);
}
} // namespace

TEST(JpegDecoder, DecodesOpaque24BitPixelsAndScalesOnlyAsFarAsTheBoxAllows) {
    application();
    JpegDecoder decoder;
    const QByteArray bytes = solidJpeg(400, 300, QColor(10, 120, 240));
    const QImage full = decoder.decode(bytes);
    ASSERT_EQ(full.size(), QSize(400, 300));
    EXPECT_EQ(full.format(), QImage::Format_RGB32);
    const QRgb p = full.pixel(200, 150);
    EXPECT_EQ(qAlpha(p), 255); // the filler byte must be opaque for RGB32
    EXPECT_NEAR(qRed(p), 10, 4);
    EXPECT_NEAR(qGreen(p), 120, 4);
    EXPECT_NEAR(qBlue(p), 240, 4);

    // The decoder halves the size up to three times and takes the smallest step that still covers
    // the box in both directions. For 190 x 140 that is 200 x 150; an empty box asks for full
    // size.
    struct Case {
        QSize box, expected;
    } cases[] = {
        {{190, 140}, {200, 150}}, // 1/2 still covers
        {{100, 75}, {100, 75}},   // 1/4 exactly
        {{10, 10}, {50, 38}},     // 1/8 at most (rounded up)
        {{201, 10}, {400, 300}},  // 1/2 would be too narrow
        {{399, 299}, {400, 300}}, {{}, {400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decoder.decode(bytes, c.box).size(), c.expected) << c.box.width();
    EXPECT_EQ(decoder.readSize(bytes), QSize(400, 300));
}

TEST(JpegDecoder, RefusesWhatIsNoPictureOrTooLarge) {
    application();
    JpegDecoder decoder;
    const QByteArray bad[] = {QByteArray(), QByteArray("GIF89a"), QByteArray(5000, '\xff')};
    for (const QByteArray& b : bad) {
        EXPECT_TRUE(decoder.decode(b).isNull());
        EXPECT_FALSE(decoder.lastError().isEmpty());
        EXPECT_FALSE(decoder.readSize(b).isValid());
    }
    // A header that claims 60000 x 60000 pixels is refused before any memory is taken.
    QByteArray huge = solidJpeg(16, 16, Qt::red);
    // Finds the baseline frame header. After the two marker bytes come two for the length and one
    // for the precision, so the height is at +5 and +6 and the width at +7 and +8.
    const qsizetype sof = huge.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = huge[sof + 7] = char(60000 >> 8);
    huge[sof + 6] = huge[sof + 8] = char(60000 & 0xff);
    EXPECT_TRUE(decoder.decode(huge).isNull());
    EXPECT_EQ(decoder.lastError(), QStringLiteral("picture too large"));
}
