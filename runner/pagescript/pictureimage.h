#pragma once
// 24-bit copies between Qt pictures and the pixel operations.

#include "runner/pixels/picture.h"

#include <QImage>

namespace runner::pagescript {

pixels::Picture toPicture(const QImage& image);
QImage toImage(const pixels::Picture& picture);

} // namespace runner::pagescript
