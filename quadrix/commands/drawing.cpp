// KOR ... MLD: the commands that set up and manage the picture. They check
// their arguments here and leave the drawing to the DrawingSurface.

#include "numbers/arithmetic.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/pictureio.h"
#include "quadrix/resultline.h"

#include <QPainter>

#include <climits>
#include <cmath>
#include <utility>

namespace quadrix::commands {

namespace {

using arithmetic::roundHalfEven;

DrawingSurface& surfaceOf(CommandContext& context) {
    return DrawingSurface::of(context.session.workArea);
}

// A rounded value as an int, or nothing when it does not fit one.
std::optional<int> roundedInt(double value) {
    const double r = roundHalfEven(value);
    // Written as a negated range test so that NaN, which fails both comparisons, also gives
    // nothing. The test has to come before the cast, because converting a double outside the int
    // range is undefined.
    if (!(r >= INT_MIN && r <= INT_MAX)) return std::nullopt;
    return int(r);
}

// Both bounds are included. A number that did not fit an int arrives empty and counts as out of
// range.
bool inRange(const std::optional<int>& v, int low, int high) {
    return v && *v >= low && *v <= high;
}

// "<F2=Back>" in the bottom-right corner when the script goes back a page with PAG(0).
void writePageBackHint(CommandContext& context, DrawingSurface& surface) {
    if (!context.session.text().contains(QStringLiteral("PAG(0)"), Qt::CaseInsensitive)) return;
    const QString hint = QStringLiteral("<F2=Back>");
    surface.setFontColour(Qt::blue);
    surface.setFontBold(false);
    const QSize size = surface.textExtent(hint);
    // On the frame's corner, never boxed: TXR's box would cut the frame.
    const bool box = std::exchange(surface.state().textBoxMode, false);
    // The extent is subtracted so that the text ends 2 pixels before the right and bottom edges: a
    // 60 pixel wide hint in a 400 pixel wide picture starts at x = 338.
    surface.textOut(QPoint(surface.width() - size.width() - 2, surface.height() - size.height() - 2), hint);
    surface.state().textBoxMode = box;
    // The colour goes back to the point colour, but bold stays off; the callers set savedBold
    // again afterwards.
    surface.setFontColour(surface.state().pointColour);
}

void showPicture(CommandContext& context, DrawingSurface& surface) {
    context.session.workArea.panel3Visible = true;
    surface.mirrorToShow();
}

// KOR and RAS: the coordinate system of half-width b in mode r (0 frame, 1 axes, 2 grid).
void coordinates(CommandContext& context, bool clear) {
    const int count = context.numbers();
    const double b = context.arguments[1];
    const double r = context.arguments[2];
    if (!context.checked(count == 2 && r >= 0.0 && r <= 2.0)) return;
    const std::optional<int> halfWidth = roundedInt(std::abs(b));
    if (!halfWidth) throw ArithmeticFault("half-width out of range");

    DrawingSurface& surface = surfaceOf(context);
    DrawingState& state = surface.state();
    // Kept now because the page-back hint turns bold off; put back once the hint is written.
    state.savedBold = surface.fontBold();
    // A half-width that rounds below 1 becomes 10: b = 0.3 rounds to 0 and gives 10, while b = -7
    // gives 7.
    state.halfWidth = *halfWidth < 1 ? 10 : *halfWidth;
    state.penWidth = 1;
    state.penColour = Qt::black;
    state.pointColour = Qt::black;
    surface.restorePen();
    surface.setFontColour(state.pointColour);
    if (clear) surface.clearPicture();
    if (r == 0.0 || r == 1.0)
        surface.frameAndAxes(r == 1.0);
    else if (r == 2.0)
        surface.grid(Qt::blue);
    if (clear) writePageBackHint(context, surface);
    surface.setFontBold(state.savedBold);
    if (clear) surface.setFontSize(12);
    showPicture(context, surface);
}

} // namespace

void coordinateSystem(CommandContext& context) {
    coordinates(context, true);
}

// Draws over the picture as it stands. The half-width is still replaced, so later points use the
// new scale while older ones stay where they were drawn.
void coordinateGrid(CommandContext& context) {
    coordinates(context, false);
}

// The argument is compared as text: 0 wipes the picture and the values, 1 only the values.
// Anything else, 00 included, just resets the error flag, stores the bold setting and mirrors the
// picture.
void clearGraphic(CommandContext& context) {
    DrawingSurface& surface = surfaceOf(context);
    const QString n = context.call.args.trimmed();
    context.state().scriptErrorFlag = false;
    surface.state().savedBold = surface.fontBold();
    if (n == QStringLiteral("0")) {
        context.session.workArea.panel3Visible = true;
        surface.setPen(1, Qt::black);
        // The white brush is on just for this rectangle, which covers the old drawing, and is
        // switched off again right after it.
        surface.setBrush(Qt::white, true);
        surface.rectangle(0, 0, surface.width(), surface.height());
        surface.setBrush(Qt::white, false);
        writePageBackHint(context, surface);
        surface.setFontBold(surface.state().savedBold);
        ClearValues(context.session);
        context.state().listPosition = 0;
    } else if (n == QStringLiteral("1")) {
        ClearValues(context.session);
    }
    surface.mirrorToShow();
}

// Width and code are rounded first and checked afterwards, so 0.6 counts as width 1. Both must
// pass before the state changes. Code -1 hides the pen; the other accepted codes make it visible
// again.
void penStyle(CommandContext& context) {
    const int count = context.numbers();
    if (!context.countChecked(count == 2)) return;
    const std::optional<int> width = roundedInt(context.arguments[1]);
    const std::optional<int> code = roundedInt(context.arguments[2]);
    if (!context.checked(inRange(width, 1, 100) && inRange(code, -1, 8))) return;
    DrawingSurface& surface = surfaceOf(context);
    DrawingState& state = surface.state();
    state.penWidth = *width;
    state.penVisible = *code != -1;
    if (const std::optional<QColor> colour = colourOfCode(*code)) state.penColour = *colour;
    surface.restorePen();
}

void penColour(CommandContext& context) {
    const int count = context.oneNumber();
    const double f = context.arguments[1];
    // Here the raw value is checked, so 8.4 is refused although it would round to 8. NaN fails the
    // test too, so the cast to int below stays within range.
    if (!context.checked(count == 1 && f >= -1.0 && f <= 8.0)) return;
    DrawingSurface& surface = surfaceOf(context);
    DrawingState& state = surface.state();
    const int code = int(roundHalfEven(f));
    state.pointsHidden = code == -1;
    if (const std::optional<QColor> colour = colourOfCode(code)) state.pointColour = *colour;
    surface.setFontColour(state.pointColour);
}

void floodFill(CommandContext& context) {
    const int count = context.numbers();
    // Fewer than four values leave the fill colour unnamed, as a value that
    // is no number does.
    if (!context.countChecked(count >= 4 && count <= 6)) return;
    const std::optional<int> border = roundedInt(context.arguments[3]);
    bool valuesInRange = inRange(border, 0, 8);
    for (int i = 4; i <= count; ++i)
        valuesInRange = valuesInRange && context.arguments[i] >= 0.0 && context.arguments[i] <= 255.0;
    if (!context.checked(valuesInRange)) return;

    DrawingSurface& surface = surfaceOf(context);
    DrawingState& state = surface.state();
    // The dereference relies on the check above: the border code is within 0 to 8, and those codes
    // all have a colour.
    state.fillBorderColour = *colourOfCode(*border);
    // Six values give the fill colour as red, green and blue, so 1,2,0,255,128,0 fills with
    // QColor(255, 128, 0). With four or five, the fourth is a colour code, and a code without a
    // colour, such as 200, keeps the previous fill colour.
    if (count == 6) {
        state.fillColour =
            QColor(int(roundHalfEven(context.arguments[4])), int(roundHalfEven(context.arguments[5])),
                   int(roundHalfEven(context.arguments[6])));
    } else if (const std::optional<int> code = roundedInt(context.arguments[4])) {
        if (const std::optional<QColor> colour = colourOfCode(*code)) state.fillColour = *colour;
    }
    surface.floodFill(surface.worldToPixel(context.arguments[1], context.arguments[2]));
}

void drawPointMark(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const bool space = context.state().spaceMode;
    const int count = readPointList(context.arguments, items, context.state().points, space);
    const QString name = items.value(0);
    const bool isPoint = !name.isEmpty() && PointTable::indexOf(name.at(0)) >= 0;
    if (!context.countChecked(isPoint && count == (space ? 3 : 2))) return;
    if (!isPoint) return;
    const QChar letter = name.at(0).toUpper();
    const ArgumentList& a = context.arguments;
    if (space) {
        context.writeResults({ResultLinePoint(letter, {a[1], a[2], a[3]}, context.decimals())});
        return;
    }
    context.writeResults({ResultLinePoint(letter, {a[1], a[2]}, context.decimals())});
    // The mark needs a picture already on view; this command does not bring it up.
    if (context.session.workArea.panel3Visible) {
        DrawingSurface& surface = surfaceOf(context);
        surface.markPoint(surface.worldToPixel(a[1], a[2]), QString(letter));
    }
}

void saveScreenCopy(CommandContext& context) {
    DrawingSurface& surface = surfaceOf(context);
    surface.store() = surface.picture().copy();
    surface.mirrorToShow();
}

void restoreScreenCopy(CommandContext& context) {
    DrawingSurface& surface = surfaceOf(context);
    const QImage& stored = surface.store();
    // With nothing stored the picture stays as it is. The painter lives only inside this block, so
    // it has finished before the picture is mirrored.
    if (!stored.isNull()) {
        QPainter painter(&surface.picture());
        painter.drawImage(QPoint(0, 0), stored);
    }
    surface.mirrorToShow();
}

void loadPicture(CommandContext& context) {
    // The file name as typed stays in the line: without its blanks the
    // next run of the script would look for another file.
    context.state().keepLineText = true;
    const QString typed = context.call.argsOriginal.trimmed();
    const int comma = typed.indexOf(u',');
    const QString name = (comma < 0 ? typed : typed.left(comma)).trimmed();
    // Without a comma the fit is 1. A comma with nothing after it leaves the fit empty, which ends
    // the command below.
    const QString fit = comma < 0 ? QStringLiteral("1") : typed.mid(comma + 1).trimmed();
    if (name.isEmpty() || fit.isEmpty()) return;
    const QString dataFolder = context.session.workArea.dataFolder;
    QString path = findPictureFile(name, dataFolder);
    if (path.isEmpty()) {
        // The name as the language reads it: upper case, without blanks.
        const QString plain = context.call.args.section(u',', 0, 0);
        path = findPictureFile(plain, dataFolder);
    }
    if (path.isEmpty()) return; // a missing picture is not reported

    DrawingSurface& surface = surfaceOf(context);
    // The qualifier is needed: without it the name would mean this command, which hides the loader
    // of the outer namespace.
    QImage loaded = quadrix::loadPicture(path, surface.width(), fit == QStringLiteral("1"));
    // Thrown before the store or the picture is changed, so both keep their content.
    if (loaded.isNull()) throw std::runtime_error("unreadable picture");
    // Only what falls into the picture is kept in the store.
    if (loaded.width() > surface.width() || loaded.height() > surface.height())
        loaded = loaded.copy(0, 0, std::min(loaded.width(), surface.width()),
                             std::min(loaded.height(), surface.height()));
    // Shares the store with the saved screen copy, which it replaces, so restoreScreenCopy can
    // bring the loaded picture back.
    surface.store() = loaded;
    {
        QPainter painter(&surface.picture());
        painter.drawImage(QPoint(0, 0), loaded);
    }
    surface.restorePen();
    showPicture(context, surface);
}

void drawArrow(CommandContext& context) {
    QStringList items = commaItems(context.call.args);
    // For A,B,w,f this is the width, the only item whose variables are replaced here.
    if (items.size() > 2) items[2] = context.substituted(items[2]);
    const int count = readPointList(context.arguments, items, context.state().points, false);
    if (!context.countChecked(count == 6)) return;
    const ArgumentList& v = context.arguments;
    const double ax = v[1], ay = v[2], bx = v[3], by = v[4];

    DrawingSurface& surface = surfaceOf(context);
    context.session.workArea.panel3Visible = true;
    surface.subtitlePanelShown = true;
    // Taken before mode, colour and width change; the pen is put back from it at the end.
    const CanvasSettings before = surface.pictureCanvas();
    surface.setNotXorMode(true);
    // Codes outside 0..8 keep the pen's colour.
    if (const std::optional<int> code = roundedInt(v[6]))
        if (const std::optional<QColor> colour = colourOfCode(*code)) surface.setPenColour(*colour);
    const std::optional<int> width = roundedInt(v[5]);
    surface.setPenWidth(width ? *width : INT_MAX);

    const double dx = bx - ax;
    const double dy = by - ay;
    // The head starts at nine tenths of the shaft and spreads by a twentieth of its length to each
    // side, so it grows with the arrow. From (0,0) to (10,0) the barbs run from (9,0.5) and
    // (9,-0.5) to the tip.
    const double hx = ax + 0.9 * dx;
    const double hy = ay + 0.9 * dy;
    const QPoint tip = surface.worldToPixel(bx, by);
    surface.line(surface.worldToPixel(ax, ay), tip);
    surface.line(surface.worldToPixel(hx - 0.05 * dy, hy + 0.05 * dx), tip);
    surface.line(surface.worldToPixel(hx + 0.05 * dy, hy - 0.05 * dx), tip);

    surface.setPenColour(before.penColour);
    surface.setPenWidth(before.penWidth);
    surface.setNotXorMode(false);
}

// Reads no arguments and draws nothing. The German text tells the user to copy and install the
// font when mathematical symbols do not show.
void symbolFontHint(CommandContext& context) {
    context.session.dialogs.message(QStringLiteral(
        "Wenn keine Anzeige von Mathematiksymbolen,\ndann den Zeichensatz \"linedraw.ttf\" nach  "
        "\nC:\\WINDOWS\\FONT kopieren und installieren."));
}

} // namespace quadrix::commands
