/*
 * Starts a session that asks for its drawing surface at once, and reads pictures back by counting
 * one colour or boxing what is not white.
 */
#include "picturerig.h"

#include "support/headlessapp.h"

namespace drawingtest {

PictureRig::PictureRig(int screenHeight)
    : headless::QuadrixSession(headless::QuadrixSessionOptions{.screenHeight = screenHeight}) {
    headless::guiApplication();
    surface();
}

int countColour(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    // Clipping keeps pixel() inside the image.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == colour) ++n;
    return n;
}

QRect inkBox(const QImage& image, QRect area) {
    // Stays null when the area holds no ink; united with a first pixel it becomes just that pixel.
    QRect box;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != kWhite) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace drawingtest
