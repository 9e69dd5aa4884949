#pragma once
// The ShowGraphic of the panel and the question pages: every MirrorToShow of
// the work area's drawing surface hands the picture to the show window's
// media picture panel; a right click on it tells the world coordinates.

#include <QImage>
#include <QString>

namespace quadrix {
class DrawingSurface;
}

namespace runner::quadrixpanel {

// The media picture panel (Panel7 / Image5) as the panel sees it.
class ShowGraphicSink {
public:
    virtual ~ShowGraphicSink() = default;
    // The picture to show, after the panel was sized to it plus 20 and brought to the front.
    virtual void showPicture(const QImage& picture) = 0;
};

// From now on every MirrorToShow of `surface` reaches `sink`; `sink` must
// outlive the connection (disconnectShowGraphic ends it).
void connectShowGraphic(quadrix::DrawingSurface& surface, ShowGraphicSink& sink);
void disconnectShowGraphic(quadrix::DrawingSurface& surface);

// The message of a right click at pixel (px, py) of a picture w x h showing
// -r .. r on both axes: "x / y" with two decimals each.
QString graphicCoordinateText(double r, int w, int h, int px, int py);

} // namespace runner::quadrixpanel
