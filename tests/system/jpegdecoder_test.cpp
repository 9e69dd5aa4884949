#include "support/headlessapp.h"
#include "system/jpegdecoder.h"

#include "system/exiforientation.h"

#include <QGuiApplication>
#include <QTransform>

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
    const qsizetype sof = huge.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = huge[sof + 7] = char(60000 >> 8);
    huge[sof + 6] = huge[sof + 8] = char(60000 & 0xff);
    EXPECT_TRUE(decoder.decode(huge).isNull());
    EXPECT_EQ(decoder.lastError(), QStringLiteral("picture too large"));
}

namespace {
// An EXIF payload built byte by byte: "Exif\0\0", then the TIFF data.
struct Exif {
    QByteArray bytes = QByteArray("Exif\0\0", 6);
    bool big;
    explicit Exif(bool bigEndian, quint32 ifdOffset = 8) : big(bigEndian) {
        bytes += big ? "MM" : "II";
        u16(42);
        u32(ifdOffset);
    }
    Exif& u16(quint32 v) {
        bytes += big ? char(v >> 8) : char(v);
        bytes += big ? char(v) : char(v >> 8);
        return *this;
    }
    Exif& u32(quint32 v) { return big ? u16(v >> 16).u16(v & 0xffff) : u16(v & 0xffff).u16(v >> 16); }
    // One directory entry; a SHORT value sits in the first two bytes of the value field.
    Exif& entry(quint32 tag, quint32 type, quint32 count, quint32 value) {
        u16(tag).u16(type).u32(count);
        return type == 3 ? u16(value).u16(0) : u32(value);
    }
};

QByteArray withApp1(const QByteArray& jpeg, const QByteArray& payload) {
    QByteArray marker("\xff\xe1", 2);
    const int length = int(payload.size()) + 2;
    marker += char(length >> 8);
    marker += char(length & 0xff);
    return jpeg.left(2) + marker + payload + jpeg.mid(2);
}
} // namespace

// The EXIF data comes from the file as it is: whatever it holds, the reader
// stays inside it, ends, and falls back to orientation 1.
TEST(JpegDecoder, ReadsTheOrientationOfEitherByteOrderAndSurvivesHostileExif) {
    application();
    const QByteArray cut = Exif(false).u16(1).entry(0x112, 3, 1, 6).bytes;
    const struct {
        const char* label;
        QByteArray payload;
        int want;
    } cases[] = {
        {"Intel order", Exif(false).u16(2).entry(0x100, 4, 1, 7).entry(0x112, 3, 1, 6).u32(0).bytes, 6},
        {"Motorola order", Exif(true).u16(1).entry(0x112, 3, 1, 8).u32(0).bytes, 8},
        {"directory placed later", Exif(false, 20).u32(0).u32(0).u32(0).u16(1).entry(0x112, 3, 1, 3).bytes,
         3},
        {"value out of range", Exif(false).u16(1).entry(0x112, 3, 1, 9).bytes, 1},
        {"value 0", Exif(true).u16(1).entry(0x112, 3, 1, 0).bytes, 1},
        {"wrong type", Exif(false).u16(1).entry(0x112, 4, 1, 6).bytes, 1},
        {"no orientation", Exif(false).u16(1).entry(0x100, 4, 1, 6).bytes, 1},
        {"entry cut short", cut.left(cut.size() - 3), 1},
        {"TIFF header cut short", QByteArray("Exif\0\0II*", 9), 1},
        {"directory far out of range", Exif(false, 0xfffffff0u).u16(1).entry(0x112, 3, 1, 6).bytes, 1},
        {"directory offset at the end of the numbers", Exif(true, 0xffffffffu).bytes, 1},
        {"count far beyond the data", Exif(false).u16(0xffff).entry(0x100, 3, 1, 1).bytes, 1},
        {"directory pointing at itself", Exif(false).u16(1).entry(0x100, 4, 1, 1).u32(8).bytes, 1},
        {"not EXIF", QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34), 1},
        {"wrong TIFF magic", Exif(false).bytes.replace(8, 2, "+\0"), 1},
        {"unknown byte order", Exif(false).bytes.replace(6, 2, "IM"), 1},
        {"only the header", QByteArray("Exif\0\0", 6), 1},
    };
    const QByteArray plain = solidJpeg(32, 16, Qt::green);
    JpegDecoder decoder;
    for (const auto& c : cases) {
        EXPECT_EQ(platform::exifOrientation(reinterpret_cast<const unsigned char*>(c.payload.constData()),
                                            size_t(c.payload.size())),
                  c.want)
            << c.label;
        const QByteArray file = withApp1(plain, c.payload);
        EXPECT_EQ(decoder.readOrientation(file), c.want) << c.label;
        const QImage shown = decoder.decode(file);
        EXPECT_EQ(shown.size(), platform::orientationSwapsSides(c.want) ? QSize(16, 32) : QSize(32, 16))
            << c.label;
    }
    EXPECT_EQ(platform::exifOrientation(nullptr, 0), 1);
    // Only the first EXIF marker counts; a second one (or one cut off at the file's end) changes nothing.
    const QByteArray six = Exif(false).u16(1).entry(0x112, 3, 1, 6).bytes;
    const QByteArray three = Exif(false).u16(1).entry(0x112, 3, 1, 3).bytes;
    EXPECT_EQ(decoder.readOrientation(withApp1(withApp1(plain, three), six)), 6);
    const QByteArray lost = withApp1(plain, six).left(12);
    EXPECT_EQ(decoder.readOrientation(lost), 1);
    EXPECT_TRUE(decoder.decode(lost).isNull());
}

// Every orientation against Qt's own turns of the same decoded pixels, on a
// picture whose sides fit no block or strip size of the decoder.
TEST(JpegDecoder, TurnsEveryOrientationAsTheCameraMeantIt) {
    application();
    QImage img(37, 83, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 6, y * 3, (x * y) % 256));
    const QByteArray plain = JpegDecoder().encode(img, 95);
    JpegDecoder decoder;
    const QImage stored = decoder.decode(plain);
    const QImage right = stored.transformed(QTransform().rotate(90));
    const QImage expected[9] = {{},
                                stored,
                                stored.mirrored(true, false),
                                stored.mirrored(true, true),
                                stored.mirrored(false, true),
                                right.mirrored(true, false),
                                right,
                                right.mirrored(false, true),
                                stored.transformed(QTransform().rotate(270))};
    for (int n = 1; n <= 8; ++n) {
        const QByteArray file = withApp1(plain, Exif(n % 2 == 0).u16(1).entry(0x112, 3, 1, quint32(n)).bytes);
        const QImage shown = decoder.decode(file);
        EXPECT_EQ(decoder.lastOrientation(), n);
        EXPECT_TRUE(shown == expected[n].convertToFormat(QImage::Format_RGB32)) << "orientation " << n;
    }
}
