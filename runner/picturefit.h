#pragma once
// Where and how large a page picture is shown: the fit to the window, the fit
// into the picture box of the transitions and picture formats, and the sizes
// that depend on the screen.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace runner {

struct FittedPicture {
    QSize size;         // shown size
    QPoint position;    // left/top inside the window
    double scaleFactor; // shown size / own size; 1 when not fitted
    bool scrollBars;    // the stage scrolls: not fitted and larger than the window
};

// Fits a picture of `picture` size to `window` (the screen, or the picture box
// with transitions): with `fit`, scaled by the smaller ratio and then 20 pixels
// less each way; without, at its own size. Centred, 2 pixels left and up.
FittedPicture fitPicture(QSize picture, QSize window, bool fit);

// The rectangle inside a W x H box that a w x h picture is stretched into
// (picture format 0 keeps small pictures at their own size; 1 and 2 enlarge them).
QRect fitPictureToBoxRect(QSize source, QSize box, int pictureFormat);
// A black box of `box` size with the source stretched into that rectangle.
QImage fitPictureToBox(const QImage& source, QSize box, int pictureFormat);

// The picture box of the standard format: 1200 x 900, or 960 x 720 up to a screen height of 1000.
QSize standardPictureBox(int screenHeight);
// The picture box of format 0, 1 or 2.
QSize pictureBoxForFormat(int pictureFormat, QSize screen);
// The page canvas of text, title and QUADRIX pages by the screen-size class.
QSize pageCanvasSize(int screenHeight);

// Left/top that centre `size` on `area` (halves rounded toward zero).
QPoint centred(QSize size, QSize area);

} // namespace runner
