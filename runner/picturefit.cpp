/*
 * Computes where a picture goes and how large it is, and draws in one place only. The window fit
 * yields size, position, factor and scroll flag. The box fit first works out a centred rectangle
 * and then stretches the source into it over black. Boxes and canvases are chosen from the screen
 * size or a format number, and no state is kept between calls.
 */
#include "runner/picturefit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace runner {
namespace {
int nearest(double v) {
    return static_cast<int>(std::lround(v));
}
} // namespace

FittedPicture fitPicture(QSize picture, QSize window, bool fit) {
    FittedPicture r{picture, {}, 1.0, false};
    if (fit && picture.width() > 0 && picture.height() > 0) {
        // 2000 x 1000 in 1920 x 1080 gives 0.96 (the other ratio is 1.08), so 1900 x 940 is shown
        // at (8, 68). The factor is stored before the 20 pixels come off; the floor of 1 keeps
        // tiny results from reaching zero or below.
        r.scaleFactor =
            std::min(double(window.width()) / picture.width(), double(window.height()) / picture.height());
        r.size = QSize(std::max(1, nearest(picture.width() * r.scaleFactor - 20)),
                       std::max(1, nearest(picture.height() * r.scaleFactor - 20)));
    }
    const int left = (window.width() - r.size.width()) / 2 - 2;
    const int top = (window.height() - r.size.height()) / 2 - 2;
    r.position = QPoint(std::max(0, left), std::max(0, top));
    r.scrollBars = !fit && (picture.width() > window.width() || picture.height() > window.height());
    return r;
}

QRect fitPictureToBoxRect(QSize source, QSize box, int pictureFormat) {
    const int w = source.width(), h = source.height();
    const int W = box.width(), H = box.height();
    if (w <= 0 || h <= 0) return {};
    const double r = double(h) / w;
    int nw = w, nh = h;
    auto heightFirst = [&] {
        // 1600 x 900 in 960 x 720 first becomes 1280 x 720, too wide, and ends as 960 x 540 at (0,
        // 90).
        nh = H;
        nw = nearest(H / r);
        if (nw > W) {
            nw = W;
            nh = nearest(W * r);
        }
    };
    if (w <= W && h <= H) {
        if (pictureFormat != 0) heightFirst();
    } else if (w <= W && h > H) {
        // The width needs no check here: scaling down to H only narrows a picture that already
        // fits across.
        nh = H;
        nw = nearest(H / r);
    } else if (w > W && h <= H) {
        nw = W;
        nh = nearest(W * r);
    } else {
        heightFirst();
    }
    return QRect((W - nw) / 2, (H - nh) / 2, nw, nh);
}

QImage fitPictureToBox(const QImage& source, QSize box, int pictureFormat) {
    QImage target(box, QImage::Format_RGB32);
    if (target.isNull()) return target;
    target.fill(Qt::black);
    const QRect rect = fitPictureToBoxRect(source.size(), box, pictureFormat);
    if (rect.isEmpty() || source.isNull()) return target;
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect, source);
    return target;
}

QSize standardPictureBox(int screenHeight) {
    return screenHeight <= 1000 ? QSize(960, 720) : QSize(1200, 900);
}

QSize pictureBoxForFormat(int pictureFormat, QSize screen) {
    switch (pictureFormat) {
    case 1:
        return QSize(800, 600);
    case 2:
        return screen;
    default:
        return standardPictureBox(screen.height());
    }
}

QSize pageCanvasSize(int screenHeight) {
    if (screenHeight < 1024) return QSize(960, 720);
    if (screenHeight <= 1400) return QSize(1240, 930);
    return QSize(1720, 1290);
}

QPoint centred(QSize size, QSize area) {
    return QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

} // namespace runner
