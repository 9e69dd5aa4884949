/*
 * Derives the picture and font sizes from the screen and keeps a white square image to draw on.
 */
#include "quadrix/workarea.h"

#include <cmath>

namespace quadrix {

WorkArea WorkArea::create(const platform::ScreenInfo& screen) {
    WorkArea area;
    area.screenHeight = screen.height;
    area.pictureSide = int(std::lround(screen.height * 0.67));
    // A dpi of zero or less counts as 96, which avoids dividing by zero. At 120 dpi 9.6 rounds to
    // 10.
    area.graphicsFontSize = screen.dotsPerInch == 96 || screen.dotsPerInch <= 0
                                ? 12
                                : int(std::lround(12.0 * 96 / screen.dotsPerInch));
    area.boldAllowed = screen.height <= 800;
    area.image1 = QImage(area.pictureSide, area.pictureSide, QImage::Format_RGB32);
    area.image1.fill(Qt::white);
    return area;
}

void WorkArea::clearPictureWhite() {
    if (clearPicture)
        clearPicture();
    else
        image1.fill(Qt::white);
}

} // namespace quadrix
