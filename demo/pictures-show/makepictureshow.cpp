// Makes the folder of the pictures demo show. Every picture has four
// quarters of their own colour (red top-left, yellow top-right, blue
// bottom-left, green bottom-right), so a picture shown turned or mirrored is
// seen at once:
//   druck.jpg  800 x 600, CMYK with Adobe's inverted inks, written by libjpeg
//   handy.jpg  600 x 800 as shown; stored 800 x 600 with EXIF orientation 6
//   folie.png  640 x 480 with a transparent cross through the middle
// The archive is converted from UTF-8 to the show's Windows-1252 with CR LF.
//   lumashow-makepictureshow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"
#include "system/jpegdecoder.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

QImage quarters(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int w = width / 2, h = height / 2;
    p.fillRect(0, 0, w, h, QColor(220, 30, 30));
    p.fillRect(w, 0, width - w, h, QColor(240, 220, 40));
    p.fillRect(0, h, w, height - h, QColor(30, 50, 200));
    p.fillRect(w, h, width - w, height - h, QColor(40, 170, 60));
    return image;
}

// The picture as a CMYK JPEG the way Adobe's programs write it: an Adobe
// marker and every ink inverted (255 = no ink).
QByteArray cmykJpeg(const QImage& picture) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(picture.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < picture.width(); ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            const int white = std::max({r, g, b}); // 255 - black ink
            unsigned char* ink = &row[std::size_t(x) * 4];
            // Inverted inks: 255 - c where c = (white - r) / white of the remaining 255.
            ink[0] = (unsigned char)(white ? 255 - (white - r) * 255 / white : 255);
            ink[1] = (unsigned char)(white ? 255 - (white - g) * 255 / white : 255);
            ink[2] = (unsigned char)(white ? 255 - (white - b) * 255 / white : 255);
            ink[3] = (unsigned char)white;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// The upright picture as a phone stores it: the sensor's pixels (turned a
// quarter to the left) and EXIF orientation 6, "turn 90 degrees clockwise".
QByteArray phoneJpeg(const QImage& upright) {
    const QImage sensor = upright.transformed(QTransform().rotate(-90));
    const QByteArray plain = platform::JpegDecoder().encode(sensor, 92);
    // "Exif", the Intel-order TIFF header, one directory with the orientation.
    const QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 32);
    QByteArray app1("\xff\xe1", 2);
    app1 += char(0);
    app1 += char(exif.size() + 2);
    return plain.left(2) + app1 + exif + plain.mid(2);
}

// A transparent cross, a fifth of the picture wide, through the middle.
QImage foil() {
    QImage image = quarters(640, 480, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(320 - 64, 0, 128, 480, Qt::transparent);
    p.fillRect(0, 240 - 48, 640, 96, Qt::transparent);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        return demo::writeBytes(show.out(QStringLiteral("druck.jpg")), cmykJpeg(quarters(800, 600))) &&
               demo::writeBytes(show.out(QStringLiteral("handy.jpg")), phoneJpeg(quarters(600, 800))) &&
               foil().save(show.out(QStringLiteral("folie.png")), "png") &&
               demo::convertTexts(show, {QStringLiteral("archiv.txt")});
    });
}
