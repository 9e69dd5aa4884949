/*
 * Builds, fills and reads 24-bit pictures and centres one picture on another; black() sets the
 * size, the packed stride and the zeroed bytes, and the other builders start from it.
 */
#include "runner/pixels/picture.h"

#include <algorithm>
#include <cstring>

namespace pixels {

Picture Picture::black(int width, int height) {
    Picture p;
    p.width = std::max(width, 0);
    p.height = std::max(height, 0);
    p.stride = 3 * p.width;
    p.bytes.assign(std::size_t(p.stride) * std::size_t(p.height), 0);
    return p;
}

Picture Picture::filled(int width, int height, Rgb colour) {
    Picture p = black(width, height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.set(x, y, colour);
    return p;
}

Rgb Picture::at(int x, int y) const {
    const std::uint8_t* px = row(y) + 3 * x;
    return {px[0], px[1], px[2]};
}

void Picture::set(int x, int y, Rgb colour) {
    std::uint8_t* px = row(y) + 3 * x;
    px[0] = colour.r;
    px[1] = colour.g;
    px[2] = colour.b;
}

Picture centredOn(const Picture& source, int width, int height) {
    Picture out = Picture::black(width, height);
    // Offsets of the source's top-left corner in the target (negative: cut off).
    const int dx = (width - source.width) / 2;
    const int dy = (height - source.height) / 2;
    // A source 5 wide on a width of 2 gives dx = -1, x0 = 0 and x1 = 2, so its columns 1 and 2 are
    // copied.
    const int x0 = std::max(dx, 0), x1 = std::min(width, dx + source.width);
    const int y0 = std::max(dy, 0), y1 = std::min(height, dy + source.height);
    // A negative byte count would turn into a huge std::size_t in memcpy, so an empty column range
    // ends here.
    if (x1 <= x0) return out;
    for (int y = y0; y < y1; ++y)
        std::memcpy(out.row(y) + 3 * x0, source.row(y - dy) + 3 * (x0 - dx), std::size_t(3 * (x1 - x0)));
    return out;
}

} // namespace pixels
