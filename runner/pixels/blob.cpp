/*
 * Paints a mosaic into the picture in place, one block per step. A step picks a centre, averages
 * random pixels around it and fills the block, so later blocks sample what earlier ones left. The
 * random generator belongs to the caller.
 */
#include "runner/pixels/blob.h"

#include "runner/pixels/drawing.h"

#include <algorithm>
#include <cmath>

namespace pixels {

int blobCount(int requested, bool fitToScreen) {
    const int n = (requested < 10 || requested > 1000) ? 500 : requested;
    return fitToScreen ? n / 2 : n;
}

BlobSize blobSize(int pictureWidth) {
    BlobSize s;
    // A width of 1000 gives 50, 33 and 12, so blocks of 100 x 66; below 20 the half width is 0 and
    // fillBox paints nothing.
    s.halfWidth = pictureWidth / 20;
    s.halfHeight = int(std::lround(s.halfWidth * 2.0 / 3.0));
    s.samples = s.halfWidth / 4;
    return s;
}

void blobBlock(Picture& picture, int cx, int cy, const BlobSize& size, std::mt19937& random) {
    if (picture.empty()) return;
    const Box box{cx - size.halfWidth, cy - size.halfHeight, cx + size.halfWidth, cy + size.halfHeight};
    const Box inside = box.clippedTo(picture);
    Rgb colour = picture.at(std::clamp(cx, 0, picture.width - 1), std::clamp(cy, 0, picture.height - 1));
    // The distributions need a non-empty range, so a block wholly off the picture must skip the
    // sampling.
    if (size.samples > 0 && !inside.empty()) {
        std::uniform_int_distribution<int> px(inside.x1, inside.x2 - 1), py(inside.y1, inside.y2 - 1);
        long r = 0, g = 0, b = 0;
        for (int i = 0; i < size.samples; ++i) {
            const Rgb c = picture.at(px(random), py(random));
            r += c.r, g += c.g, b += c.b;
        }
        colour = {std::uint8_t(r / size.samples), std::uint8_t(g / size.samples),
                  std::uint8_t(b / size.samples)};
    }
    fillBox(picture, box, colour);
}

void blobStep(Picture& picture, const BlobSize& size, std::mt19937& random) {
    if (picture.empty()) return;
    std::uniform_int_distribution<int> x(0, picture.width - 1), y(0, picture.height - 1);
    const int cx = x(random);
    const int cy = y(random);
    blobBlock(picture, cx, cy, size, random);
}

} // namespace pixels
