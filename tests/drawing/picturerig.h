#pragma once
// A QUADRIX session with the real dispatcher and a drawing surface on a
// picture of 561 pixels (a 837-pixel screen), for running lines and scripts
// and reading the picture's pixels.

#include "quadrix/drawingsurface.h"
#include "support/quadrixsession.h"

#include <QImage>
#include <QRect>
#include <QStringList>

namespace drawingtest {

struct PictureRig : headless::QuadrixSession {
    explicit PictureRig(int screenHeight = 837);

    // Runs the lines as a script (with "end." added).
    void run(const QStringList& lines) { runScript(lines + QStringList{QStringLiteral("end.")}); }
    // Evaluates one line in step mode, as F1 does.
    void step(const QString& line) { evaluateOnly(line, false); }
    // Evaluates one line as a running script does (errors only set
    // scriptErrorFlag, which the end of a run clears again).
    void scriptLine(const QString& line) { evaluateOnly(line, true); }

    int side() const { return area.image1.width(); }
    QRgb at(int x, int y) const { return area.image1.pixel(x, y) & 0xffffff; }
    QRgb showAt(int x, int y) { return surface().showGraphic().pixel(x, y) & 0xffffff; }
};

inline constexpr QRgb kWhite = 0xffffff;
inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kBlue = 0x0000ff;
inline constexpr QRgb kRed = 0xff0000;

// The pixels of `colour` inside `area` of the picture.
int countColour(const QImage& image, QRect area, QRgb colour);
// The bounding box of all pixels that are not white inside `area`.
QRect inkBox(const QImage& image, QRect area);

} // namespace drawingtest
