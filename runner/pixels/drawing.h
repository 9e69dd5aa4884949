#pragma once
// Drawing primitives of the page script on a picture, with the canvas rules
// the shows were made for: a rectangle (x1, y1, x2, y2) covers x1 ... x2 - 1
// and y1 ... y2 - 1, and a wide pen is centred on the line it draws, so a
// frame (0, 0, W, H) shows all four sides. Everything is clipped to the picture.

#include "runner/pixels/picture.h"

#include <cstdint>

namespace pixels {

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x2, y2 exclusive
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    bool empty() const { return x2 <= x1 || y2 <= y1; }
    // The same box with its corners in order.
    Box normalised() const;
    Box clippedTo(const Picture& picture) const;
};

// Fills the box (no outline).
void fillBox(Picture& picture, Box box, Rgb colour);

// The outline of the box with a pen `penWidth` wide, centred on the edge
// pixels x1, x2 - 1, y1 and y2 - 1 (a width below 1 counts as 1).
void frameBox(Picture& picture, Box box, int penWidth, Rgb colour);
// The same for a box whose edges may lie beyond int's range.
void frameBox(Picture& picture, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              int penWidth, Rgb colour);

// What a zero-length line of a round pen `penWidth` wide leaves: a disc of
// that diameter about (x, y); one pixel for widths up to 1.
void dot(Picture& picture, int x, int y, int penWidth, Rgb colour);

// Copies `source` with its top-left corner at (x, y); with `blackTransparent`
// black source pixels (0, 0, 0) leave the picture as it is.
void paste(Picture& picture, const Picture& source, int x, int y, bool blackTransparent);

// `source` stretched to round(W x factor) x round(H x factor) (nearest
// pixel, as the canvas stretches) and its middle W x H part, offsets halved
// towards zero; where the stretched picture is smaller, `background` shows.
// `out` gets the size of `source`.
void stretchedMiddle(const Picture& source, double factor, Rgb background, Picture& out);

// The part `box` of `picture` (clipped) as a picture of its own.
Picture copyBox(const Picture& picture, Box box);

} // namespace pixels
