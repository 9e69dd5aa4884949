// TXN ... WIB: the commands that write texts into the picture and choose its
// font. They check their arguments here and draw with the DrawingSurface.

#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/graphicsfonts.h"
#include "quadrix/scriptrunner.h"
#include "quadrix/textcase.h"
#include "quadrix/textoutput.h"

#include <algorithm>
#include <cmath>

namespace quadrix::commands {

namespace {

using arithmetic::roundHalfEven;

DrawingSurface& surfaceOf(CommandContext& context) {
    return DrawingSurface::of(context.session.workArea);
}

// How many values a text item counts for: a name two, a number one, nothing none.
int textItemCount(const QString& item) {
    // Only the first character decides, so a longer text that begins with a point's letter also
    // counts two. The label commands allow for this with a range of counts instead of one fixed
    // count.
    if (item.isEmpty()) return 0;
    return PointTable::indexOf(item.at(0)) >= 0 ? 2 : 1;
}

// The index of the item after those that give the points' `needed` values
// (a point name gives two, a number one), so that numbers may stand for
// points; -1 when the items end first or a name would pass the count.
int afterPointItems(const QStringList& items, int needed) {
    // With 4 values needed, "A,3,4,text" counts 2, 3, 4 and returns index 3, the text. "A,3,B"
    // counts 2, 3, 5 and returns -1, because the name B passes the count. An empty item counts as
    // one value.
    int values = 0;
    int k = 0;
    for (; k < items.size() && values < needed; ++k)
        values += !items[k].isEmpty() && PointTable::indexOf(items[k].at(0)) >= 0 ? 2 : 1;
    return values == needed ? k : -1;
}

// x and y from the first two items, variables replaced; returns the count.
int positionOf(CommandContext& context, const QStringList& items) {
    // value() gives an empty string for a missing item, so a short list reaches the number reader
    // as an incomplete pair instead of failing here. The numbers are then found in arguments[1]
    // and arguments[2].
    return readNumberList(context.arguments, context.substituted(items.value(0) + u',' + items.value(1)));
}

void writeAt(CommandContext& context, double x, double y, const QString& text, const QColor& colour) {
    DrawingSurface& surface = surfaceOf(context);
    surface.setFontColour(colour);
    surface.textOut(surface.worldToPixel(x, y), text);
}

// TXZ and TXV: the text on line n of the 25-line grid.
void lineText(CommandContext& context, bool placeholders) {
    const QString typed = context.call.argsOriginal;
    // Only the first comma separates, so the text may hold commas itself: "3,a, b" gives line item
    // "3" and text "a, b". The arguments are taken as typed, which keeps the text's own capitals
    // and blanks.
    const int comma = typed.indexOf(u',');
    const QString lineItem = comma < 0 ? QString() : typed.left(comma).trimmed();
    const QString rest = comma < 0 ? QString() : typed.mid(comma + 1);
    // A missing comma is an error in every mode. A lone comma with nothing on either side is
    // refused in step mode only; elsewhere it goes on with an empty line item.
    if (comma < 0 || (context.stepMode() && lineItem.isEmpty() && rest.isEmpty())) {
        context.errorReport();
        return;
    }
    const int n = textLineNumber(context.substituted(lineItem));
    QString text = rest + u' ';
    // The name must fill the whole rest of the line, in either case; with other text around it, it
    // is written literally. The stored formula then replaces the text, including the blank added
    // above.
    const QString key = asciiUpper(rest);
    if (!placeholders && key == QStringLiteral("FUNTEX1"))
        text = QStringLiteral("y = ") + context.state().funtex1;
    else if (!placeholders && key == QStringLiteral("FUNTEX2"))
        text = QStringLiteral("y = ") + context.state().funtex2;
    if (placeholders) text = FillPlaceholders(context.session, text);

    DrawingSurface& surface = surfaceOf(context);
    // The size is set from the base size and the step on each call, so repeated calls do not add
    // up. It has to be in place before textOut draws.
    if (surface.largeScreen())
        surface.showCanvas().fontSize =
            context.session.workArea.graphicsFontSize + surface.state().largeScreenFontStep;
    surface.setFontColour(surface.state().pointColour);
    surface.textOut(textLinePosition(n, surface.width(), surface.height()), text);
    // Set only once a text has been written; the error return above leaves the flag as it was.
    context.state().keepLineText = true;
}

} // namespace

void textFontName(CommandContext& context) {
    QString name = context.call.args;
    name.replace(u'_', u' ');
    DrawingSurface& surface = surfaceOf(context);
    surface.setFontName(name);
    // The names are compared in capitals and after the underscores became blanks, so COURIER_NEW
    // matches as well. These fonts are made bold in the picture only; any other font goes back to
    // savedBold, which textSize updates.
    if (name == QStringLiteral("COURIER") || name == QStringLiteral("COURIER NEW") ||
        name == QStringLiteral("MS LINEDRAW"))
        surface.setFontBold(true, DrawingSurface::Target::PictureOnly);
    else
        surface.setFontBold(surface.state().savedBold);
}

void textBold(CommandContext& context) {
    const int count = context.oneNumber();
    const double p = context.arguments[1];
    if (!context.checked(count == 1 && p >= 0.0 && p <= 1.0)) return;
    DrawingSurface& surface = surfaceOf(context);
    DrawingState& state = surface.state();
    // Half to even makes 0.5 count as 0, so bold needs a value above 0.5. The request is stored
    // even when boldAllowed suppresses it in the next line.
    state.boldRequested = roundHalfEven(p) == 1.0;
    surface.setFontBold(state.boldRequested && context.session.workArea.boldAllowed);
}

void textSize(CommandContext& context) {
    const int count = context.oneNumber();
    if (!context.countChecked(count == 1)) return;
    // No range is set; the size only has to stay a number the font can take.
    const int p = int(std::clamp(roundHalfEven(context.arguments[1]), -1.0e6, 1.0e6));
    DrawingSurface& surface = surfaceOf(context);
    DrawingState& state = surface.state();
    const WorkArea& area = context.session.workArea;
    state.savedBold = surface.fontBold();
    const bool large = surface.largeScreen();
    // p is an offset from the base size, not from the last size set: off the large screen, base 12
    // with p = 3 and then p = -2 gives 15 and then 10.
    surface.setFontSize(area.graphicsFontSize + (large ? state.largeScreenFontStep : 0) + p);
    // A positive p keeps the present weight. A negative p takes boldAllowed, and p = 0 does too,
    // except on the large screen, where it turns bold off. The result goes into savedBold, so that
    // textFontName can restore it after a font change.
    bool bold = state.savedBold;
    if (p < 0) bold = area.boldAllowed;
    if (p == 0) bold = area.boldAllowed && !large;
    surface.setFontBold(bold);
    state.savedBold = bold;
}

void textBackground(CommandContext& context) {
    // Anything but "0" switches the mode on, an empty argument included; there is no error case.
    surfaceOf(context).state().textBoxMode = context.call.args.trimmed() != QStringLiteral("0");
}

void textAt(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = positionOf(context, items);
    if (!context.countChecked(count == 2)) return;
    const double x = context.arguments[1];
    const double y = context.arguments[2];
    writeAt(context, x, y, freeText(items.value(2)), surfaceOf(context).state().pointColour);
}

void textWithPlaceholders(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = positionOf(context, items);
    if (!context.countChecked(count == 2)) return;
    const double x = context.arguments[1];
    const double y = context.arguments[2];
    QString text = FillPlaceholders(context.session, items.value(2));
    // The test runs on the filled text, so a "(" that came in with a placeholder's value also
    // keeps the capitals.
    if (!text.contains(u'(')) text = asciiLower(text);
    writeAt(context, x, y, text, surfaceOf(context).state().pointColour);
}

void textLine(CommandContext& context) {
    lineText(context, false);
}

void textLineWithPlaceholders(CommandContext& context) {
    lineText(context, true);
}

void lineLabel(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int textItem = afterPointItems(items, 4);
    const int points = textItem < 0 ? 0
                                    : readPointList(context.arguments, items.mid(0, textItem),
                                                    context.state().points, false);
    // Four coordinates plus a text of 0, 1 or 2 make the 4 to 6 accepted below, so an empty label
    // passes. When the points cannot be located, count stays 0 whatever the text is.
    const int count = points == 0 ? 0 : points + textItemCount(items.value(textItem));
    if (!context.countChecked(count >= 4 && count <= 6)) return;
    const ArgumentList& v = context.arguments;
    const double x = (v[1] + v[3]) / 2;
    const double y = (v[2] + v[4]) / 2;
    writeAt(context, x, y, labelText(items.value(textItem)), surfaceOf(context).state().penColour);
}

void angleLabel(CommandContext& context) {
    QStringList items = commaItems(context.call.args);
    const int radiusItem = afterPointItems(items, 6);
    // With radiusItem -1 the list is meaningless, but read is then 0 and so is count, and the
    // check below reports it. Variables are replaced in the radius only, not in the point items.
    const QStringList values = items.mid(0, radiusItem) << context.substituted(items.value(radiusItem));
    const int read =
        radiusItem < 0 ? 0 : readPointList(context.arguments, values, context.state().points, false);
    const QString text = items.value(radiusItem + 1);
    const int count = read == 0 ? 0 : read + textItemCount(text);
    // Three points and a radius give 7 values, so here, unlike in lineLabel, a numeric radius with
    // an empty text falls short of the range.
    if (!context.countChecked(count >= 8 && count <= 10)) return;
    const ArgumentList& v = context.arguments;
    const double r = std::abs(v[7]);
    // A radius of 0 is refused in step mode only; in a script the label then sits at the vertex,
    // before the pixel shift.
    if (context.stepMode() && !context.checked(r > 0.0)) return;
    const double ux = v[1] - v[3], uy = v[2] - v[4];
    const double wx = v[5] - v[3], wy = v[6] - v[4];
    const double lu = std::hypot(ux, uy);
    const double lw = std::hypot(wx, wy);
    if (lu == 0.0 || lw == 0.0) throw ArithmeticFault("angle without a direction");
    // The label lies at the vertex plus r times both unit directions, which is on the bisector.
    // For rays along the x and y axes from the origin and r = 1 that is (1, 1), so its distance
    // from the vertex is 1.41 r there and shrinks to 0 as the rays become opposite.
    const double lx = v[3] + r * ux / lu + r * wx / lw;
    const double ly = v[4] + r * uy / lu + r * wy / lw;

    DrawingSurface& surface = surfaceOf(context);
    // The shift of 5 left and 10 up is in pixels, so it stays the same at any scale of the
    // picture.
    const QPoint p = surface.worldToPixel(lx, ly) - QPoint(5, 10);
    // The Symbol font's letters, drawn with the picture's own font.
    surface.setFontColour(surface.state().pointColour);
    surface.textOut(p, symbolFontText(labelText(text)));
}

} // namespace quadrix::commands
