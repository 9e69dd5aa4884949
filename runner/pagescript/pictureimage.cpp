/*
 * Copies pictures between Qt and the pixel operations as 24-bit RGB, row by row in both
 * directions.
 */
#include "runner/pagescript/pictureimage.h"

#include <cstring>

namespace runner::pagescript {

pixels::Picture toPicture(const QImage& image) {
    const QImage rgb =
        image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    pixels::Picture p = pixels::Picture::black(rgb.width(), rgb.height());
    // Row by row because Qt pads scan lines to a multiple of four bytes: at width 5, 15 bytes are
    // copied out of 16.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.row(y), rgb.constScanLine(y), std::size_t(3 * p.width));
    return p;
}

QImage toImage(const pixels::Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.row(y), std::size_t(3 * picture.width));
    return image;
}

} // namespace runner::pagescript
