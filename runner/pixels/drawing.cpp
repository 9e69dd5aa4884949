/*
 * Draws boxes, frames, dots and copies straight into a picture, three bytes per pixel. Shapes are
 * cut to the picture before the loops run, so the loops write without bounds tests. Boxes go
 * through Box, whose exclusive right and bottom edges make widths plain differences. Copies go row
 * by row, since a row's stride may exceed its pixels.
 */
#include "runner/pixels/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pixels {

Box Box::normalised() const {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Box Box::clippedTo(const Picture& picture) const {
    return {std::max(x1, 0), std::max(y1, 0), std::min(x2, picture.width), std::min(y2, picture.height)};
}

void fillBox(Picture& picture, Box box, Rgb colour) {
    // Ordering must come before clipping: a reversed box from 200 to -50 passes the clip to a 100
    // wide picture unchanged, and ordering it afterwards would leave it reaching outside.
    const Box b = box.normalised().clippedTo(picture);
    if (b.empty()) return;
    for (int y = b.y1; y < b.y2; ++y)
        for (int x = b.x1; x < b.x2; ++x)
            picture.set(x, y, colour);
}

void frameBox(Picture& picture, Box box, int penWidth, Rgb colour) {
    frameBox(picture, box.x1, box.y1, box.x2, box.y2, penWidth, colour);
}

void frameBox(Picture& picture, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              int penWidth, Rgb colour) {
    // Edges and pens anywhere in int's range and beyond: the bands are worked
    // out wider and clipped to the picture before they are filled.
    using Wide = std::int64_t;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1) return;
    const Wide w = std::max(penWidth, 1);
    // A pen of 3 gives -1 and 2, one pixel each side of the edge; a pen of 4 gives -2 and 2, with
    // the extra pixel to the left or above. For an edge at 0 and pen 3, row -1 is clipped and two
    // rows remain.
    const Wide lo = -(w / 2), hi = lo + w; // band around an edge pixel, hi exclusive
    const Wide left = x1, right = x2 - 1, top = y1, bottom = y2 - 1;
    const auto band = [&](Wide x1, Wide y1, Wide x2, Wide y2) {
        // Clamping before the cast keeps the value in int's range, and a band wholly off the
        // picture collapses to an empty box.
        const auto inX = [&](Wide v) { return int(std::clamp<Wide>(v, 0, picture.width)); };
        const auto inY = [&](Wide v) { return int(std::clamp<Wide>(v, 0, picture.height)); };
        fillBox(picture, {inX(x1), inY(y1), inX(x2), inY(y2)}, colour);
    };
    band(left + lo, top + lo, right + hi, top + hi);       // top
    band(left + lo, bottom + lo, right + hi, bottom + hi); // bottom
    band(left + lo, top + lo, left + hi, bottom + hi);     // left
    band(right + lo, top + lo, right + hi, bottom + hi);   // right
}

void dot(Picture& picture, int x, int y, int penWidth, Rgb colour) {
    if (penWidth <= 1) {
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) picture.set(x, y, colour);
        return;
    }
    const double radius = penWidth / 2.0;
    // Halving down loses nothing: for width 3 the radius is 1.5 and whole offsets stop at 1. That
    // fills 3 x 3 pixels (corners 2 against 2.25); width 2 gives a cross of five.
    const std::int64_t reach = penWidth / 2;
    // Only the part of the dot on the picture is visited: a pen wider than the
    // picture costs no more than filling it.
    const std::int64_t top = std::max<std::int64_t>(std::int64_t(y) - reach, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + reach, picture.height - 1);
    const std::int64_t left = std::max<std::int64_t>(std::int64_t(x) - reach, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + reach, picture.width - 1);
    for (std::int64_t py = top; py <= bottom; ++py)
        for (std::int64_t px = left; px <= right; ++px) {
            const double dx = double(px - x), dy = double(py - y);
            if (dx * dx + dy * dy <= radius * radius) picture.set(int(px), int(py), colour);
        }
}

void paste(Picture& picture, const Picture& source, int x, int y, bool blackTransparent) {
    const Box b = Box{x, y, x + source.width, y + source.height}.clippedTo(picture);
    if (b.empty()) return;
    for (int py = b.y1; py < b.y2; ++py) {
        // With x = -5 the box starts at 0 and reading starts at source column 5. The source must
        // not be the picture itself, as memcpy needs separate memory.
        const std::uint8_t* from = source.row(py - y) + 3 * (b.x1 - x);
        std::uint8_t* to = picture.row(py) + 3 * b.x1;
        if (!blackTransparent) {
            std::memcpy(to, from, std::size_t(3 * b.width()));
            continue;
        }
        for (int px = b.x1; px < b.x2; ++px, from += 3, to += 3)
            if (from[0] | from[1] | from[2]) std::memcpy(to, from, 3);
    }
}

void stretchedMiddle(const Picture& source, double factor, Rgb background, Picture& out) {
    const int w = source.width, h = source.height;
    // A matching buffer is reused, so repeated calls need not allocate. It must not be the source,
    // which is still read while rows are written.
    if (!out.sameSize(source) || out.stride < 3 * w) out = Picture::black(w, h);
    if (source.empty()) return;
    const long sw = std::lround(w * factor), sh = std::lround(h * factor);
    // Offsets of the window into the stretched picture (negative when it is smaller).
    const long ox = (sw - w) / 2, oy = (sh - h) / 2;
    // Source column of every output column, -1 outside the stretched picture.
    std::vector<int> column(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const long s = x + ox;
        // Width 100 at factor 1.5: sw is 150 and ox 25, so column 0 reads 16 and column 99 reads
        // 82. At 0.5, ox is -25 and only columns 25 to 74 get a source. When sw is 0, the test
        // catches every s before the division.
        column[std::size_t(x)] = (s < 0 || s >= sw) ? -1 : int(s * w / sw);
    }
    const std::uint8_t bg[3] = {background.r, background.g, background.b};
    for (int y = 0; y < h; ++y) {
        std::uint8_t* to = out.row(y);
        const long s = y + oy;
        if (s < 0 || s >= sh) {
            for (int x = 0; x < w; ++x)
                std::memcpy(to + 3 * x, bg, 3);
            continue;
        }
        const std::uint8_t* from = source.row(int(s * h / sh));
        for (int x = 0; x < w; ++x) {
            const int c = column[std::size_t(x)];
            std::memcpy(to + 3 * x, c < 0 ? bg : from + 3 * c, 3);
        }
    }
}

Picture copyBox(const Picture& picture, Box box) {
    const Box b = box.normalised().clippedTo(picture);
    if (b.empty()) return {};
    Picture out = Picture::black(b.width(), b.height());
    for (int y = b.y1; y < b.y2; ++y)
        std::memcpy(out.row(y - b.y1), picture.row(y) + 3 * b.x1, std::size_t(3 * b.width()));
    return out;
}

} // namespace pixels
