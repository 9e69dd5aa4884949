// The picture decoders on generated pictures (tests/data/pictures/make-pictures.sh):
// every colour model, format and orientation must show the quadrant picture
// (red top left, green top right, blue bottom left, yellow bottom right).

#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/pictureloader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

using platform::JpegDecoder;
using platform::PictureProblem;

namespace {
QGuiApplication& application() {
    return headless::guiApplication();
}

// PICTURES_DIR is a string literal set by the build, joined to the slash at compile time.
QString picturePath(const char* name) {
    return QStringLiteral(PICTURES_DIR "/") + QLatin1String(name);
}

// A function that returns a value cannot use ASSERT, so a missing file is reported by name and
// empty bytes are returned; the checks of the caller then fail as well.
QByteArray pictureBytes(const char* name) {
    QFile f(picturePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Quadrant colours of the shown picture: top left, top right, bottom left, bottom right.
struct Corners {
    QRgb tl, tr, bl, br;
};
const Corners kQuadrants = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};

// Checks a shown 80 x 48 quadrant picture near its four corners.
void expectCorners(const QImage& image, const Corners& want, int tolerance, const char* label) {
    // Must be fatal, because the points below are only valid in an 80 x 48 image. It leaves this
    // helper, and the calling test goes on with its next picture.
    ASSERT_EQ(image.size(), QSize(80, 48)) << label;
    EXPECT_EQ(image.format(), QImage::Format_RGB32) << label;
    // Each point lies three pixels inside its corner, far from the colour borders at x = 40 and y
    // = 24, where JPEG compression mixes neighbouring colours.
    const struct {
        QPoint at;
        QRgb want;
    } points[] = {{{3, 3}, want.tl}, {{76, 3}, want.tr}, {{3, 44}, want.bl}, {{76, 44}, want.br}};
    for (const auto& p : points) {
        const QRgb got = image.pixel(p.at);
        EXPECT_EQ(qAlpha(got), 255) << label;
        EXPECT_NEAR(qRed(got), qRed(p.want), tolerance) << label << " at " << p.at.x() << "," << p.at.y();
        EXPECT_NEAR(qGreen(got), qGreen(p.want), tolerance) << label << " at " << p.at.x() << "," << p.at.y();
        EXPECT_NEAR(qBlue(got), qBlue(p.want), tolerance) << label << " at " << p.at.x() << "," << p.at.y();
    }
}

// The quadrant picture written straight through libjpeg, for the colour
// models ImageMagick does not write: RGB, and CMYK with and without Adobe's
// marker (with it, every ink is stored inverted).
QByteArray libjpegQuadrants(J_COLOR_SPACE space, bool adobeMarker) {
    static const unsigned char rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    // Here 255 is full ink, in the order cyan, magenta, yellow, black. Red is therefore no cyan
    // with full magenta and yellow, and the colours follow the same order as in the RGB table.
    static const unsigned char cmyk[4][4] = {
        {0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 255, 0}};
    const int channels = space == JCS_CMYK ? 4 : 3;
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on a fatal libjpeg error, so no return codes are
    // checked below. `err` has to live as long as `info`, which points to it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer passed in, libjpeg allocates the buffer itself with malloc() and
    // enlarges it as needed. The final address and size are valid only after
    // jpeg_finish_compress().
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 80;
    info.image_height = 48;
    info.input_components = channels;
    info.in_color_space = space;
    // The order matters. The defaults depend on in_color_space, so that is set before. They would
    // store RGB input as YCbCr, which jpeg_set_colorspace() then overrides, and since that call
    // also sets the Adobe flag, the wanted flag comes last.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, space);
    info.write_Adobe_marker = adobeMarker;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(80 * size_t(channels));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < 80; ++x) {
            // Numbers the quadrants as in the tables: the lower half adds 2, the right half adds
            // 1. The pixel at x 50, y 30 gets 2 + 1 = 3, which is yellow.
            const int quadrant = (info.next_scanline >= 24 ? 2 : 0) + (x >= 40 ? 1 : 0);
            for (int c = 0; c < channels; ++c) {
                const unsigned char v = channels == 4 ? cmyk[quadrant][c] : rgb[quadrant][c];
                // With Adobe's marker the inks are turned round: red's {0, 255, 255, 0} is written
                // as {255, 0, 0, 255}. RGB values are written as they are, with or without the
                // marker.
                row[size_t(x * channels + c)] = channels == 4 && adobeMarker ? 255 - v : v;
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the bytes, so libjpeg's buffer can be freed right after. jpeg_destroy_compress() does
    // not free it.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// Mean difference per colour channel, taken from each seventh pixel in both directions to stay
// quick on large pictures. The divisor counts the samples rounded up: a width of 2000 gives 2006 /
// 7 = 286 columns. Both images must have the same size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); y += 7)
        for (int x = 0; x < a.width(); x += 7) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * ((a.width() + 6) / 7) * ((a.height() + 6) / 7));
}
} // namespace

// Runs each picture through loading, size reading and checking, which have to agree. Lossless
// formats allow no deviation, JPEG up to 12 steps per channel.
TEST(Pictures, EveryColourModelAndFormatShowsTheQuadrants) {
    application();
    // The grey file keeps only the brightness of each colour (ImageMagick weighs it as Rec. 709).
    const Corners grey = {qRgb(54, 54, 54), qRgb(182, 182, 182), qRgb(18, 18, 18), qRgb(237, 237, 237)};
    // Half transparent red on black, and black where nothing is.
    const Corners alpha = {qRgb(255, 0, 0), qRgb(128, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    const struct {
        const char* label;
        QByteArray bytes;
        Corners want;
        int tolerance;
    } cases[] = {
        {"ycbcr.jpg", pictureBytes("ycbcr.jpg"), kQuadrants, 12},
        {"progressive.jpg", pictureBytes("progressive.jpg"), kQuadrants, 12},
        {"gray.jpg", pictureBytes("gray.jpg"), grey, 6},
        {"ycck.jpg (Adobe, inverted)", pictureBytes("ycck.jpg"), kQuadrants, 12},
        {"ycck-progressive.jpg", pictureBytes("ycck-progressive.jpg"), kQuadrants, 12},
        {"CMYK, Adobe marker (inverted)", libjpegQuadrants(JCS_CMYK, true), kQuadrants, 12},
        {"CMYK, no marker", libjpegQuadrants(JCS_CMYK, false), kQuadrants, 12},
        {"RGB JPEG", libjpegQuadrants(JCS_RGB, true), kQuadrants, 12},
        {"quad.png", pictureBytes("quad.png"), kQuadrants, 0},
        {"alpha.png (on black)", pictureBytes("alpha.png"), alpha, 1},
        {"quad.webp", pictureBytes("quad.webp"), kQuadrants, 0},
        {"quad.gif (first frame)", pictureBytes("quad.gif"), kQuadrants, 0},
        {"quad.bmp", pictureBytes("quad.bmp"), kQuadrants, 0},
    };
    for (const auto& c : cases) {
        // Starts with the opposite of the expected result, so None afterwards proves that
        // loadPicture() has set it.
        PictureProblem problem = PictureProblem::Damaged;
        expectCorners(platform::loadPicture(c.bytes, {}, &problem), c.want, c.tolerance, c.label);
        EXPECT_EQ(problem, PictureProblem::None) << c.label;
        EXPECT_EQ(platform::readPictureSize(c.bytes), QSize(80, 48)) << c.label;
        const platform::PictureCheck check = platform::checkPicture(c.bytes);
        EXPECT_TRUE(check.ok()) << c.label;
        EXPECT_EQ(check.size, QSize(80, 48)) << c.label;
    }
}

TEST(Pictures, EveryOrientationEndsWithTheMarkedCornerTopLeft) {
    application();
    const char* files[] = {"orientation-1.jpg", "orientation-2.jpg", "orientation-3.jpg",
                           "orientation-4.jpg", "orientation-5.jpg", "orientation-6.jpg",
                           "orientation-7.jpg", "orientation-8.jpg", "ycck-orientation-6.jpg"};
    for (const char* name : files) {
        const QByteArray bytes = pictureBytes(name);
        // In "orientation-3.jpg" the digit is at index 12, behind the twelve characters of
        // "orientation-". The ycck file has a longer name, where index 12 is a letter, so the 6 is
        // looked for first.
        const int orientation = QByteArray(name).contains("-6") ? 6 : QByteArray(name).at(12) - '0';
        JpegDecoder decoder;
        EXPECT_EQ(decoder.readOrientation(bytes), orientation) << name;
        // The size is the one shown, not the one stored: a picture marked 5 to 8 is turned by a
        // quarter and is stored as 48 x 80.
        EXPECT_EQ(decoder.readSize(bytes), QSize(80, 48)) << name;
        expectCorners(decoder.decodeFile(picturePath(name)), kQuadrants, 12, name);
        // Belongs to the decodeFile() call above, so it has to be asked before the decoder is used
        // for another picture.
        EXPECT_EQ(decoder.lastOrientation(), orientation) << name;
        expectCorners(platform::loadPicture(picturePath(name)), kQuadrants, 12, name);
        // A box the turned picture covers at half size: 40 x 24 as shown.
        EXPECT_EQ(decoder.decode(bytes, QSize(40, 24)).size(), QSize(40, 24)) << name;
    }
}

TEST(Pictures, SavingATurnedPictureWritesItTheRightWayUpWithoutExif) {
    application();
    JpegDecoder decoder;
    const QImage shown = decoder.decode(pictureBytes("orientation-6.jpg"));
    // `shown` is already turned upright. If the old mark were written along with it, a viewer
    // would turn the picture a second time.
    const QByteArray saved = decoder.encode(shown, 95);
    EXPECT_FALSE(saved.contains("Exif"));
    EXPECT_EQ(decoder.readOrientation(saved), 1);
    // The tolerance is 16 instead of 12 because the picture has been through JPEG compression
    // twice.
    expectCorners(decoder.decode(saved), kQuadrants, 16, "saved again");
}

// A progressive 4000 x 3000 photo fitted to a 1920 x 1080 screen decodes at
// half size; the same file marked as turned is fitted on its turned size.
TEST(Pictures, AProgressivePhotoIsFittedWithDctScalingOnItsTurnedSize) {
    application();
    JpegDecoder decoder;
    const QByteArray bytes = pictureBytes("big-progressive.jpg");
    ASSERT_EQ(decoder.readSize(bytes), QSize(4000, 3000));
    // 1440 x 1080 is the largest 4:3 size on that screen. Half size, 2000 x 1500, covers it, while
    // a quarter, 1000 x 750, would be too small.
    const QImage fitted = decoder.decode(bytes, QSize(1440, 1080));
    ASSERT_EQ(fitted.size(), QSize(2000, 1500));
    const QImage full = decoder.decode(bytes);
    ASSERT_EQ(full.size(), QSize(4000, 3000));
    // Shrinking while decoding must look like decoding in full and scaling smoothly afterwards; on
    // average the channels may differ by less than 3 of 255 steps.
    EXPECT_LT(
        meanDifference(fitted, full.scaled(2000, 1500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
        3.0);

    const QByteArray turnedBytes = pictureBytes("big-progressive-orientation-6.jpg");
    EXPECT_EQ(decoder.readSize(turnedBytes), QSize(3000, 4000));
    // 700 x 950 as shown is 950 x 700 as stored, which a quarter (1000 x 750) covers.
    const QImage turned = decoder.decode(turnedBytes, QSize(700, 950));
    ASSERT_EQ(turned.size(), QSize(750, 1000));
    const QImage quarter = decoder.decode(bytes, QSize(950, 700));
    ASSERT_EQ(quarter.size(), QSize(1000, 750));
    // Exact equality is possible because both files go through the same quarter-size decoding.
    // Orientation 6 then only adds a turn of 90 degrees clockwise, which moves pixels without
    // mixing them.
    EXPECT_TRUE(turned == quarter.transformed(QTransform().rotate(90)));
}

namespace {
// The CRC-32 that PNG uses, bit by bit with the lowest bit first. `0u - (crc & 1u)` is a mask of
// ones if the lowest bit is set and zero otherwise, so the polynomial is applied only when a one
// is shifted out.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xffffffffu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest byte first as PNG stores its numbers. The value 20000
// becomes 00 00 4E 20 in hex.
void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}
} // namespace

TEST(Pictures, TheCheckSaysWhyAFileCannotBeShown) {
    application();
    const QByteArray jpeg = pictureBytes("ycbcr.jpg");
    const QByteArray png = pictureBytes("quad.png");
    // A JPEG claiming 60000 x 60000 pixels, and a PNG claiming 20000 x 20000 (with a valid checksum).
    QByteArray hugeJpeg = jpeg;
    const qsizetype sof = hugeJpeg.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    hugeJpeg[sof + 5] = hugeJpeg[sof + 7] = char(60000 >> 8);
    hugeJpeg[sof + 6] = hugeJpeg[sof + 8] = char(60000 & 0xff);
    QByteArray hugePng = png;
    // After the 8-byte signature and the 4-byte length, the header chunk's type starts at 12, the
    // width at 16 and the height at 20. The checksum at 29 covers the 17 bytes from 12 to 28, so
    // it is computed after both sizes are set; with the old one the file would count as damaged
    // rather than too large.
    putBigEndian(hugePng, 16, 20000);
    putBigEndian(hugePng, 20, 20000);
    putBigEndian(hugePng, 29, crc32(hugePng.mid(12, 17)));
    // A screen of 12368 x 256 whose frame has no size and starts at x 136: Qt's
    // reader gives 136 x 256 as its size and decodes the whole screen.
    const QByteArray offScreenGif = QByteArray("GIF89a\x50\x30\x00\x01\x00\x00\x00", 13) + ',' +
                                    QByteArray("\x88\x00\x00\x00\x00\x00\x00\x00\x00", 9) +
                                    QByteArray(8, '\0');

    const struct {
        const char* label;
        QByteArray bytes;
        PictureProblem want;
    } cases[] = {
        {"JPEG cut short", jpeg.left(jpeg.size() * 2 / 3), PictureProblem::Damaged},
        {"JPEG header only", jpeg.left(20), PictureProblem::Damaged},
        {"PNG cut short", png.left(png.size() - 30), PictureProblem::Damaged},
        {"GIF signature only", QByteArray("GIF89a"), PictureProblem::Damaged},
        {"GIF larger than its header", offScreenGif, PictureProblem::Damaged},
        {"empty file", QByteArray(), PictureProblem::Damaged},
        {"JPEG over the pixel limit", hugeJpeg, PictureProblem::TooLarge},
        {"PNG over the pixel limit", hugePng, PictureProblem::TooLarge},
        {"a text", QByteArray("Hallo, Klasse 7b!"), PictureProblem::UnknownFormat},
        {"TIFF", QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\0'), PictureProblem::UnknownFormat},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::checkPicture(c.bytes).problem, c.want) << c.label;
        // Starts as None, so a load that fails without giving its reason is noticed below.
        PictureProblem problem = PictureProblem::None;
        const QImage picture = platform::loadPicture(c.bytes, {}, &problem);
        // A JPEG cut short still shows what it has (grey below); the check alone calls it damaged.
        if (QByteArray(c.label) != "JPEG cut short") {
            EXPECT_TRUE(picture.isNull()) << c.label;
            EXPECT_EQ(problem, c.want) << c.label;
        }
    }
    // Passing a path instead of bytes adds a fourth outcome: a file that cannot be opened is
    // Unreadable, whereas the empty contents above count as Damaged.
    EXPECT_EQ(platform::checkPicture(picturePath("no-such-file.png")).problem, PictureProblem::Unreadable);
    for (PictureProblem p : {PictureProblem::Unreadable, PictureProblem::UnknownFormat,
                             PictureProblem::Damaged, PictureProblem::TooLarge})
        EXPECT_FALSE(platform::pictureProblemText(p).isEmpty());
    // Only the name is judged, without regard to upper or lower case; these files do not exist.
    EXPECT_TRUE(platform::hasPictureSuffix(QStringLiteral("Bild.JPEG")));
    EXPECT_TRUE(platform::hasPictureSuffix(QStringLiteral("skizze.webp")));
    EXPECT_FALSE(platform::hasPictureSuffix(QStringLiteral("film.mp4")));
}
