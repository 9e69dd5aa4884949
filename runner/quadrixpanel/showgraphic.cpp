/*
 * Links a drawing surface to the show's picture sink and turns picture pixels into world
 * coordinates. The callback holds references and fetches the picture anew at each call.
 */
#include "runner/quadrixpanel/showgraphic.h"

#include "quadrix/drawingsurface.h"

namespace runner::quadrixpanel {

void connectShowGraphic(quadrix::DrawingSurface& surface, ShowGraphicSink& sink) {
    surface.mirrored = [&surface, &sink] { sink.showPicture(surface.showGraphic()); };
}

void disconnectShowGraphic(quadrix::DrawingSurface& surface) {
    surface.mirrored = nullptr;
}

QString graphicCoordinateText(double r, int w, int h, int px, int py) {
    if (w <= 0 || h <= 0) return {};
    const double x = (2 * r * px - r * w) / w;
    // Pixel rows grow downwards, so y is flipped: r 5, 400 x 400, pixel (300, 100) gives "2.50 /
    // 2.50".
    const double y = (r * h - 2 * r * py) / h;
    const QString text =
        QStringLiteral(" %1 / %2 ").arg(QString::number(x, 'f', 2), QString::number(y, 'f', 2));
    return text.trimmed();
}

} // namespace runner::quadrixpanel
