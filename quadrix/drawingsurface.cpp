/*
 * Draws points, lines, shapes, texts, fills and the coordinate system into two pictures, the work
 * area's image1 and m_show, each with its own pen, brush, font and pen position. The pen, brush
 * and font setters only store values; paint later opens a painter on each picture, applies that
 * picture's stored values and runs the drawing there. m_state keeps the script's lasting choices,
 * so an operation may borrow the pen and then return to them with restorePen. DrawingSurface::of
 * creates a work area's surface on first use, and the hooks stored in the area lead back to it.
 */
#include "quadrix/drawingsurface.h"

#include "quadrix/floodfill.h"
#include "quadrix/graphicsfonts.h"
#include "quadrix/worldtopixel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace quadrix {
namespace {

// A pen wider than this covers the whole picture anyway; wider widths (PFL
// takes any number) are drawn with it so that painting stays bounded.
constexpr int kMaxPenWidth = 4096;
// Glyphs above this pixel size show at most a piece of one letter.
constexpr int kMaxFontPixels = 1000;

// Fonts need a QGuiApplication (the offscreen one is enough); without one
// Qt aborts, so texts are left out then and lines and fills still draw.
bool fontsAvailable() {
    return QGuiApplication::instance() != nullptr;
}

// Turns the stored pen into a QPen. A width of 0 or less counts as 1, and a dotted pen is one
// pixel wide whatever penWidth says.
QPen penOf(const CanvasSettings& c) {
    if (!c.penVisible) return QPen(Qt::NoPen);
    QPen pen(c.penColour);
    const int width = std::clamp(c.penWidth, 1, kMaxPenWidth);
    if (width == 1 || c.penDotted) {
        // A thin line leaves out its end pixel, as a flat cap does.
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        // Qt measures dashes in pen widths, so at width 1 this gives three pixels drawn and three
        // left out.
        if (c.penDotted) pen.setDashPattern({3, 3});
    } else {
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QFont fontOf(const CanvasSettings& c) {
    QFont font(fontFamilyFor(c.fontName));
    // Points become pixels at 96 dots per inch: 9 points give 9 * 96 / 72 = 12 pixels. The lower
    // limit matters because Qt accepts only pixel sizes above 0.
    font.setPixelSize(std::clamp(int(std::lround(c.fontSize * 96.0 / 72.0)), 1, kMaxFontPixels));
    font.setBold(c.fontBold);
    // Glyphs in whole pixels of the font colour: a text written again in
    // white (UMS) removes it without a grey fringe, and fills stop at its edge.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Each painter starts with Qt's defaults, so everything a drawing depends on has to be set here. A
// brush that is not solid leaves shapes as bare outlines.
void setUp(QPainter& painter, const CanvasSettings& c) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(penOf(c));
    painter.setBrush(c.brushSolid ? QBrush(c.brushColour) : QBrush(Qt::NoBrush));
    if (fontsAvailable()) painter.setFont(fontOf(c));
    // In this mode drawing the same thing twice restores the picture. Blue on white: the inverted
    // pen FFFF00 xor FFFFFF gives 0000FF, and a second time FFFF00 xor 0000FF gives FFFFFF again.
    if (c.notXor) painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

// The box (x1, y1, x2, y2) as the rectangle QPainter outlines on x1 .. x2 - 1
// (its outline covers one pixel more than the rectangle is wide).
QRect boxOf(int x1, int y1, int x2, int y2) {
    // The corners may come in any order. For 0 and 10 the rectangle runs from 0 to 8, is 9 wide,
    // and its one-pixel outline covers 0 to 9; thus a box of (0, 0, width, height) still shows its
    // right and lower edges.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 2, std::max(y1, y2) - 2));
}

// QPainter's arc angles are taken on the ellipse's circle; the language gives
// directions from the centre, as Windows does.
double arcAngle(const QRectF& box, QPoint towards) {
    const QPointF c = box.center();
    const double dx = towards.x() - c.x();
    // Pixel rows count downwards while angles turn counterclockwise, hence the swapped difference.
    const double dy = c.y() - towards.y();
    // The half axes are kept at 0.5 or more so that a flat box does not divide by zero below.
    const double a = std::max(box.width() / 2, 0.5);
    const double b = std::max(box.height() / 2, 0.5);
    // Dividing by the half axes stretches the ellipse to a circle. With half axes 20 and 10, a
    // point 20 to the right and 10 up gives atan2(1, 1) = 45 degrees, not the 26.6 degrees seen on
    // the screen.
    return std::atan2(dy / b, dx / a) * 180.0 / std::numbers::pi;
}

// The counterclockwise way from start to end, above 0 and at most 360. From 90 to 0 it is -90 +
// 360 = 270; equal directions give the full ellipse.
double arcSpan(double start, double end) {
    double span = std::fmod(end - start, 360.0);
    if (span <= 0) span += 360.0;
    return span;
}

} // namespace

// Codes 0 and 8 are both white. Any other code outside 1 to 7 yields no colour, so the caller has
// to check the result.
std::optional<QColor> colourOfCode(int code) {
    switch (code) {
    case 0:
        return QColor(255, 255, 255);
    case 1:
        return QColor(0, 0, 0);
    case 2:
        return QColor(255, 0, 0);
    case 3:
        return QColor(0, 128, 0);
    case 4:
        return QColor(0, 0, 255);
    case 5:
        return QColor(255, 255, 0);
    case 6:
        return QColor(255, 0, 255);
    case 7:
        return QColor(0, 255, 255);
    case 8:
        return QColor(255, 255, 255);
    default:
        return std::nullopt;
    }
}

// The way to reach a work area's surface. A surface remembers the address of its area, and a
// mismatch with the area asked for shows that the pointer came along from another one.
DrawingSurface& DrawingSurface::of(WorkArea& area) {
    if (!area.surface) {
        area.surface = std::make_shared<DrawingSurface>(area);
    } else if (&area.surface->workArea() != &area) {
        // A copied or moved work area gets its own surface with the same state.
        auto copy = std::make_shared<DrawingSurface>(*area.surface);
        // Binding installs the hooks anew, so that they lead to this area and not to the one the
        // surface was copied from.
        copy->bind(area);
        area.surface = copy;
    }
    return *area.surface;
}

// Takes over a picture the area already has and makes a white square one only when there is none.
// Nothing in here may go through of(): area.surface is not set yet, and of() would start building
// another surface.
DrawingSurface::DrawingSurface(WorkArea& area) : m_area(&area) {
    m_state.standardGraphicsFontSize = area.graphicsFontSize;
    m_pictureCanvas.fontSize = area.graphicsFontSize + (area.screenHeight >= 1024 ? 2 : 0);
    if (area.image1.isNull()) {
        area.image1 = QImage(area.pictureSide, area.pictureSide, QImage::Format_RGB32);
        area.image1.fill(Qt::white);
    }
    m_showCanvas = m_pictureCanvas;
    // Both pictures and both sets of settings start out equal; they part only through drawings and
    // settings meant for the picture alone.
    m_show = area.image1.copy();
    installHooks();
}

void DrawingSurface::bind(WorkArea& area) {
    m_area = &area;
    installHooks();
}

void DrawingSurface::installHooks() {
    WorkArea* area = m_area;
    // The hooks keep the area's address and look the surface up at each call, so they still work
    // after the surface object has been replaced. The area must stay at that address as long as
    // they are used.
    auto surface = [area]() -> DrawingSurface& { return DrawingSurface::of(*area); };
    area->drawPoint = [surface](QChar letter, double x, double y) {
        DrawingSurface& s = surface();
        s.markPoint(s.worldToPixel(x, y), QString(letter));
    };
    area->resetDrawingDefaults = [surface] { surface().resetScriptDefaults(); };
    area->setTextBold = [surface](bool bold) { surface().setScriptTextStyle(bold); };
    area->clearPicture = [surface] { surface().clearPicture(); };
}

// Runs paintOne for image1 and, with Target::Both, again for m_show. It may therefore run twice
// and must keep what it changes in the canvas it is handed, as lineTo does with the pen position.
// A null image is skipped, and each painter is closed before the next one opens.
template <class Paint> void DrawingSurface::paint(Target target, Paint&& paintOne) {
    auto one = [&](QImage& image, CanvasSettings& canvas) {
        if (image.isNull()) return;
        QPainter painter(&image);
        setUp(painter, canvas);
        paintOne(painter, canvas);
    };
    one(m_area->image1, m_pictureCanvas);
    if (target == Target::Both) one(m_show, m_showCanvas);
}

QPoint DrawingSurface::worldToPixel(double x, double y) const {
    return WorldToPixel(x, y, m_state.halfWidth, width(), height());
}

int DrawingSurface::baseFontSize() const {
    return m_area->graphicsFontSize + (largeScreen() ? m_state.largeScreenFontStep : 0);
}

// ---- settings ----

void DrawingSurface::setPen(int width, const QColor& colour, bool visible) {
    for (CanvasSettings* c : {&m_pictureCanvas, &m_showCanvas}) {
        c->penWidth = width;
        c->penColour = colour;
        c->penVisible = visible;
        // Dotting has to be switched on after setPen, as gridLabelled does, and lasts until the
        // next setPen or restorePen.
        c->penDotted = false;
    }
}

void DrawingSurface::setPenColour(const QColor& colour) {
    m_pictureCanvas.penColour = colour;
    m_showCanvas.penColour = colour;
}

void DrawingSurface::setPenWidth(int width) {
    m_pictureCanvas.penWidth = width;
    m_showCanvas.penWidth = width;
}

// Goes back to the script's pen. This works because setPen, setPenColour and setPenWidth change
// the canvases only and leave m_state alone.
void DrawingSurface::restorePen() {
    for (CanvasSettings* c : {&m_pictureCanvas, &m_showCanvas}) {
        c->penWidth = m_state.penWidth;
        c->penColour = m_state.penColour;
        c->penVisible = m_state.penVisible;
        c->penDotted = false;
    }
}

void DrawingSurface::setFontColour(const QColor& colour) {
    m_pictureCanvas.fontColour = colour;
    m_showCanvas.fontColour = colour;
}

void DrawingSurface::setFontSize(int points) {
    m_pictureCanvas.fontSize = points;
    m_showCanvas.fontSize = points;
}

void DrawingSurface::setFontBold(bool bold, Target target) {
    m_pictureCanvas.fontBold = bold;
    if (target == Target::Both) m_showCanvas.fontBold = bold;
}

void DrawingSurface::setFontName(const QString& name) {
    m_pictureCanvas.fontName = name;
    m_showCanvas.fontName = name;
}

void DrawingSurface::setBrush(const QColor& colour, bool solid) {
    for (CanvasSettings* c : {&m_pictureCanvas, &m_showCanvas}) {
        c->brushColour = colour;
        c->brushSolid = solid;
    }
}

void DrawingSurface::setNotXorMode(bool on) {
    m_pictureCanvas.notXor = on;
    m_showCanvas.notXor = on;
}

// ---- primitives ----

void DrawingSurface::moveTo(QPoint p) {
    m_pictureCanvas.penPosition = p;
    m_showCanvas.penPosition = p;
}

void DrawingSurface::lineTo(QPoint p, Target target) {
    paint(target, [&](QPainter& painter, CanvasSettings& c) {
        // Each canvas draws from its own pen position, which then moves to p.
        painter.drawLine(c.penPosition, p);
        c.penPosition = p;
    });
    // The show's pen moves along even when nothing is drawn there, so that a later line for both
    // pictures starts at the same point in each.
    if (target == Target::PictureOnly) m_showCanvas.penPosition = p;
}

void DrawingSurface::line(QPoint from, QPoint to, Target target) {
    moveTo(from);
    lineTo(to, target);
}

void DrawingSurface::rectangle(int x1, int y1, int x2, int y2, Target target) {
    paint(target, [&](QPainter& painter, CanvasSettings&) { painter.drawRect(boxOf(x1, y1, x2, y2)); });
}

void DrawingSurface::ellipse(int x1, int y1, int x2, int y2, Target target) {
    paint(target, [&](QPainter& painter, CanvasSettings&) { painter.drawEllipse(boxOf(x1, y1, x2, y2)); });
}

void DrawingSurface::arc(int x1, int y1, int x2, int y2, QPoint start, QPoint end, Target target) {
    const QRect box = boxOf(x1, y1, x2, y2);
    // The two points only give directions from the centre and need not lie on the ellipse.
    const double a0 = arcAngle(box, start);
    const double span = arcSpan(a0, arcAngle(box, end));
    paint(target, [&](QPainter& painter, CanvasSettings&) {
        // Qt counts arc angles in sixteenths of a degree: 90 degrees are 1440.
        painter.drawArc(box, int(std::lround(a0 * 16)), int(std::lround(span * 16)));
    });
}

void DrawingSurface::pie(int x1, int y1, int x2, int y2, QPoint start, QPoint end, Target target) {
    const QRect box = boxOf(x1, y1, x2, y2);
    const double a0 = arcAngle(box, start);
    const double span = arcSpan(a0, arcAngle(box, end));
    paint(target, [&](QPainter& painter, CanvasSettings&) {
        painter.drawPie(box, int(std::lround(a0 * 16)), int(std::lround(span * 16)));
    });
}

QSize DrawingSurface::textExtent(const QString& text) const {
    // The empty QSize has -1 for both sides. Label positions computed from it do no harm, since
    // textOut draws nothing in that case either.
    if (!fontsAvailable()) return {};
    const QFontMetrics metrics(fontOf(m_pictureCanvas));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void DrawingSurface::textOut(QPoint topLeft, const QString& text, Target target) {
    if (!fontsAvailable()) return;
    const bool box = m_state.textBoxMode;
    paint(target, [&](QPainter& painter, CanvasSettings& c) {
        const QFontMetrics metrics(painter.font());
        if (box) {
            const QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
            painter.fillRect(cell, Qt::white);
        }
        // Qt draws letters with the painter's pen, so the font colour replaces it for this
        // painter; the stored pen colour stays.
        painter.setPen(c.fontColour);
        // drawText expects the baseline. Adding the ascent makes topLeft the upper left corner of
        // the text's cell, the same cell that the white box fills.
        painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    });
}

// Fills both pictures from the same seed, with the colours of m_state and not the canvas brush.
// Each picture is searched on its own, so the filled areas can differ where the drawings do.
void DrawingSurface::floodFill(QPoint seed) {
    const QRgb border = m_state.fillBorderColour.rgb();
    const QRgb fill = m_state.fillColour.rgb();
    quadrix::floodFill(m_area->image1, seed, border, fill);
    quadrix::floodFill(m_show, seed, border, fill);
}

// ---- the operations of the language ----

void DrawingSurface::markPoint(QPoint pixel, const QString& label) {
    // Hidden points leave everything untouched, the pen position included.
    if (m_state.pointsHidden) return;
    const bool bold = fontBold();
    setFontBold(true);
    setPenColour(m_state.pointColour);
    setFontColour(m_state.pointColour);
    setPenWidth(2);
    line(QPoint(pixel.x() - 3, pixel.y()), QPoint(pixel.x() + 3, pixel.y()));
    line(QPoint(pixel.x(), pixel.y() - 3), QPoint(pixel.x(), pixel.y() + 3));
    const bool box = m_state.textBoxMode;
    m_state.textBoxMode = false; // the label always has a transparent background
    textOut(pixel, label.trimmed());
    m_state.textBoxMode = box;
    // The cross has moved the pen, so it is set to the point itself, where a following lineTo
    // begins.
    moveTo(pixel);
    // Width and colour return to the script's values in m_state, not to what the canvases held
    // before the call.
    setPenWidth(m_state.penWidth);
    setPenColour(m_state.penColour);
    setFontBold(bold);
}

void DrawingSurface::clearPicture() {
    m_area->image1.fill(Qt::white);
    m_show.fill(Qt::white);
    // The white pen of the clearing is not left behind for the next lines.
    setBrush(Qt::white, false);
    restorePen();
}

void DrawingSurface::frameAndAxes(bool axes) {
    // The labels of the coordinate system are never boxed: TXR's white
    // box would cut the axes and the frame they sit on.
    const bool box = std::exchange(m_state.textBoxMode, false);
    frameAndAxesLabelled(axes);
    m_state.textBoxMode = box;
}

void DrawingSurface::frameAndAxesLabelled(bool axes) {
    const int w = width();
    const int h = height();
    const bool large = largeScreen();
    const int gfs = m_area->graphicsFontSize;
    const int step = m_state.largeScreenFontStep;
    setFontName(QStringLiteral("Arial"));
    setPen(1, Qt::black);
    rectangle(0, 0, w, h);
    restorePen();
    setFontSize(large ? gfs + step - 4 : gfs);
    setFontBold(false);
    if (!axes) return;

    const int cx = w / 2;
    const int cy = h / 2;
    const int b = m_state.halfWidth;
    // Pixels per unit: a width of 600 and a half width of 10 give 600 / 20 = 30. The half width
    // must not be 0. The long long factor keeps the doubling from overflowing, and a half width
    // above w / 2 gives 0, which puts the mark for 1 onto the vertical axis.
    const int u = int(w / (2LL * b));
    setFontSize(large ? gfs + step - 4 : 8);
    setFontColour(Qt::blue);
    setPen(1, Qt::blue);
    setBrush(Qt::white, false);
    line(QPoint(0, cy), QPoint(w, cy));
    line(QPoint(cx, 0), QPoint(cx, h));

    const QString zero = QStringLiteral("0");
    const QString plus = QStringLiteral(" %1 ").arg(b);
    const QString minus = QStringLiteral(" -%1 ").arg(b);
    // Labels at the right and lower edges, and the zero left of the origin, are moved back by
    // their measured size. The font size must therefore be set before this point.
    textOut(QPoint(cx - textExtent(zero).width() - 2, cy), zero);
    textOut(QPoint(cx, 0), plus);
    textOut(QPoint(cx, h - textExtent(minus).height() - 2), minus);
    textOut(QPoint(0, cy), minus);
    textOut(QPoint(w - textExtent(plus).width() - 2, cy), plus);

    line(QPoint(cx + u, cy - 3), QPoint(cx + u, cy + 3));
    textOut(QPoint(cx + u, cy), QStringLiteral(" 1 "));

    setPenColour(Qt::black);
    setFontColour(Qt::black);
    restorePen();
    setFontSize(large ? gfs + step : gfs);
}

void DrawingSurface::grid(const QColor& gridColour) {
    // Keeps the axis numbers free of the white box, as frameAndAxes does, and brings the script's
    // mode back afterwards.
    const bool box = std::exchange(m_state.textBoxMode, false);
    gridLabelled(gridColour);
    m_state.textBoxMode = box;
}

void DrawingSurface::gridLabelled(const QColor& gridColour) {
    const int w = width();
    const int h = height();
    const bool large = largeScreen();
    const int gfs = m_area->graphicsFontSize;
    const int step = m_state.largeScreenFontStep;
    const long long b = m_state.halfWidth;
    setFontName(QStringLiteral("Arial"));
    setPen(3, Qt::black);
    rectangle(0, 0, w, h);
    restorePen();
    setFontSize(large ? gfs + step - 4 : gfs);
    setFontBold(false);
    const int cx = w / 2;
    const int cy = h / 2;

    // The step must be positive, or the loop below would not end.
    const long long s = gridStep(b);
    setFontSize(large ? gfs + step - 4 : 8);
    setBrush(m_pictureCanvas.brushColour, false);
    setPen(1, gridColour);
    m_pictureCanvas.penDotted = m_showCanvas.penDotted = true;
    setFontBold(false);
    setFontColour(Qt::black);
    // A white grid colour means numbers without grid lines; drawn white lines would cut into what
    // is already in the picture.
    const bool lines = gridColour.rgb() != QColor(Qt::white).rgb();
    // l counts units from the left and upper edges. With b = 10, a width of 600 and l = 5, x is 5
    // * 600 / 20 = 150 and gets the label -5, while the row for l = 5 gets 10 - 5 = 5 because
    // values fall downwards. If the step does not divide 2 * b, the far edges get no number.
    for (long long l = 0; l <= 2 * b; l += s) {
        const int x = roundPixel(double(l) * w / (2.0 * b));
        const int y = roundPixel(double(l) * h / (2.0 * b));
        if (lines) {
            line(QPoint(x, 0), QPoint(x, h));
            line(QPoint(0, y), QPoint(w, y));
        }
        textOut(QPoint(x, cy), QStringLiteral("%1").arg(l - b, 3));
        textOut(QPoint(cx, y), QStringLiteral("%1").arg(b - l, 3));
    }
    const QString xAxis = QStringLiteral("X-Achse");
    const QString yAxis = QStringLiteral("Y-Achse");
    textOut(QPoint(5, cy - textExtent(xAxis).height() - 5), xAxis);
    textOut(QPoint(cx, h - textExtent(yAxis).height() - 5), yAxis);

    // Ends the dotting. The axes come after the grid so that they lie over its lines, and the
    // frame is drawn once more because both run up to the edges.
    setPen(1, Qt::blue);
    line(QPoint(cx, 0), QPoint(cx, h));
    line(QPoint(0, cy), QPoint(w, cy));
    setPen(3, Qt::black);
    rectangle(0, 0, w, h);
    restorePen();
    setFontSize(large ? gfs + step - 2 : gfs);
}

// Makes the show equal to the picture, pen position and settings included, so anything drawn for
// the picture alone now appears there too. The optional callback comes last and finds the new
// state in place.
void DrawingSurface::mirrorToShow() {
    m_show = m_area->image1.copy();
    m_showCanvas = m_pictureCanvas;
    showPanelVisible = true;
    if (mirrored) mirrored();
}

// Puts the script's choices back to their starting values in m_state and in both canvases. The
// pictures, the brush, the font's name and size and the pen position stay as they are.
void DrawingSurface::resetScriptDefaults() {
    m_state.halfWidth = 10;
    m_state.penWidth = 1;
    m_state.penColour = Qt::black;
    m_state.pointColour = Qt::black;
    m_state.pointsHidden = false;
    m_state.fillBorderColour = Qt::white;
    m_state.fillColour = Qt::black;
    m_state.textBoxMode = false;
    m_state.boldRequested = m_area->screenHeight < m_state.largeScreenHeight;
    // Bold is wished for on screens below the large height, but used only if the area allows it.
    const bool bold = m_state.boldRequested && m_area->boldAllowed;
    m_state.savedBold = bold;
    for (CanvasSettings* c : {&m_pictureCanvas, &m_showCanvas}) {
        c->penWidth = 1;
        c->penColour = Qt::black;
        c->penDotted = false;
        c->fontColour = Qt::black;
        c->fontBold = bold;
    }
}

void DrawingSurface::setScriptTextStyle(bool bold) {
    m_pictureCanvas.fontBold = bold;
    m_state.savedBold = bold;
    // The show's copy gets the picture's size and its font, pen and brush.
    if (m_show.size() != m_area->image1.size()) m_show = m_area->image1.copy();
    // The show takes over all settings except the pen position, so a line begun there goes on from
    // its own point.
    const QPoint position = m_showCanvas.penPosition;
    m_showCanvas = m_pictureCanvas;
    m_showCanvas.penPosition = position;
}

} // namespace quadrix
