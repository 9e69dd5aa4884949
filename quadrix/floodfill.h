#pragma once
// The border fill of the picture: every pixel reachable from the seed through
// its four neighbours without crossing a pixel of the border colour takes the
// fill colour. An iterative span fill: its memory is bounded by the picture,
// never by the shape of the region.

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace quadrix {

// False (and nothing filled) for a seed outside the picture or on the border
// colour. Colours are compared without their alpha part.
bool floodFill(QImage& image, QPoint seed, QRgb border, QRgb fill);

} // namespace quadrix
