// DET ... GET: determinants and linear systems (with the shared elimination
// of linearsolve.h), the oblique projection of space points and the types of
// planes by their zero coefficients.

#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/calculusitems.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/commands/planetypes.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/linearsolve.h"
#include "quadrix/oblique.h"
#include "quadrix/plotter.h"
#include "quadrix/resultline.h"

#include <cmath>
#include <numbers>

namespace quadrix::commands {
namespace {

const QString kNotSolvable = QStringLiteral(" System nicht eindeutig lösbar !");

// Returns how many values landed in context.arguments. The callers compare it with n * n or n * (n
// + 1), where n comes from the same spaceMode.
int readPoints(CommandContext& context) {
    return readPointList(context.arguments, commaItems(context.call.args), context.state().points,
                         context.state().spaceMode);
}

// The values from argument `first` on, `perRow` to a row, into n rows.
EliminationMatrix matrixOf(const ArgumentList& values, int n, int perRow, int first = 1) {
    // ArgumentList counts from 1, hence the default `first`. With n = 2 and perRow = 3, row 1
    // starts at values[1 + 3] = values[4]. When perRow is only n, the right-hand column is left
    // for the caller to fill.
    EliminationMatrix m;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < perRow; ++column)
            m.at(row, column) = values[first + row * perRow + column];
    return m;
}

// The solution, or nothing after the text line of a singular system (and,
// while a script runs, the same text in a message box).
std::optional<LinearSolution> solve(CommandContext& context, const EliminationMatrix& m, int n) {
    LinearSolution s = SolveLinear(m, n);
    // Assigned on success as well, so a flag left by an earlier failure does not survive a solved
    // system.
    context.state().scriptErrorFlag = s.failed;
    if (s.failed) {
        context.writeResults({ResultLineText(kNotSolvable)});
        if (context.state().scriptRunning) context.session.dialogs.message(kNotSolvable);
        return std::nullopt;
    }
    // Checked only past the failure exit, so a singular system ends in its text line before its
    // values are looked at.
    for (int i = 0; i < n; ++i)
        s.values[i] = arithmetic::checkedReal(s.values[i]);
    return s;
}

// LG2, LG3, LG4: the coefficients are the variables a, b, c, ... row by row.
void systemFromVariables(CommandContext& context, int n) {
    // Twenty letters are exactly what n = 4 needs: 4 * 5 coefficients, right-hand sides included.
    // A larger n would read past the string.
    static const char kLetters[] = "abcdefghijklmnopqrst";
    const int count = n * (n + 1);
    QStringList letters;
    for (int i = 0; i < count; ++i)
        letters << QString(QLatin1Char(kLetters[i]));
    // The letters are joined to "a,b,c,..." and substituted as if they had been typed as
    // arguments. The count check then catches a list that does not yield n * (n + 1) numbers.
    const int found = readNumberList(context.arguments, context.substituted(letters.join(u',')));
    if (!context.countChecked(found == count)) return;
    const std::optional<LinearSolution> s = solve(context, matrixOf(context.arguments, n, n + 1), n);
    if (!s) return;
    // Four unknowns are written w, x, y, z. Smaller systems skip the w through the i + 1, so two
    // unknowns are x and y.
    static const QChar kNames[] = {u'w', u'x', u'y', u'z'};
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << ResultLine(kNames[n == 4 ? i : i + 1], s->values[i], context.decimals());
    context.writeResults(lines);
}

// EET and GET: plane types of groups of four formulas.
bool planeTypes(CommandContext& context, int planes, int types[2]) {
    // The fourth formula of a group has to be there for the count but is not evaluated, since the
    // type depends on the first three. For the second plane (p = 1) items 4, 5 and 6 are used.
    // `types` needs room for `planes` entries.
    const QStringList items = commaItems(context.substituted(context.call.args));
    if (!context.countChecked(items.size() == 4 * planes)) return false;
    for (int p = 0; p < planes; ++p)
        types[p] = planeType(formulaValue(context, items.value(4 * p)),
                             formulaValue(context, items.value(4 * p + 1)),
                             formulaValue(context, items.value(4 * p + 2)));
    return true;
}

} // namespace

// Each point is one row, so the plane points (1, 2) and (3, 4) give 1 * 4 - 2 * 3 = -2. Unlike
// solve, a failed elimination sets the flag but still writes the value line.
void determinant(CommandContext& context) {
    const int n = context.state().spaceMode ? 3 : 2;
    if (!context.countChecked(readPoints(context) == n * n)) return;
    const DeterminantResult d = Determinant(matrixOf(context.arguments, n, n), n);
    context.state().scriptErrorFlag = d.failed;
    context.writeResults({ResultLine(u'z', arithmetic::checkedReal(d.value), context.decimals())});
}

void linearSystem(CommandContext& context) {
    const int n = context.state().spaceMode ? 3 : 2;
    if (!context.countChecked(readPoints(context) == n * (n + 1))) return;
    // The points are the rows; the coordinates of the last one the right-hand sides.
    EliminationMatrix m = matrixOf(context.arguments, n, n);
    // In the plane, arguments 1 to 4 are the coefficients, and arguments 5 and 6 go to the
    // right-hand sides of rows 0 and 1.
    for (int row = 0; row < n; ++row)
        m.at(row, n) = context.arguments[n * n + 1 + row];
    const std::optional<LinearSolution> s = solve(context, m, n);
    if (!s) return;
    const int places = context.decimals();
    const QString line = n == 3 ? ResultLinePoint(u'Z', {s->values[0], s->values[1], s->values[2]}, places)
                                : ResultLinePoint(u'Z', {s->values[0], s->values[1]}, places);
    context.writeResults({line});
}

// Reads a to f as a x + b y = c and d x + e y = f.
void linearSystem2(CommandContext& context) {
    systemFromVariables(context, 2);
}
void linearSystem3(CommandContext& context) {
    systemFromVariables(context, 3);
}
void linearSystem4(CommandContext& context) {
    systemFromVariables(context, 4);
}

void obliqueProjectionSettings(CommandContext& context) {
    if (!context.checked(context.numbers() == 2)) return;
    const double w = context.arguments[2];
    // A reference, so the factor and angle stored here are the ones obliqueProjectionPoint
    // projects with later.
    ObliqueProjection& projection = obliqueProjection();
    projection.factor = context.arguments[1];
    projection.angle = w;
    DrawingSurface& surface = DrawingSurface::of(context.session.workArea);
    DrawingState& state = surface.state();
    // Hidden points suppress only the drawing of the axis; the new settings are already in force.
    if (state.pointsHidden) return;

    // The drawing below changes font, pen width and pen colour. Whatever it changes must be saved
    // here and put back at the end, or later drawing commands would inherit the blue 8-point
    // style.
    const CanvasSettings saved = surface.pictureCanvas();
    const int penWidth = state.penWidth;
    const QColor penColour = state.penColour;
    surface.setFontSize(8);
    surface.setFontColour(Qt::blue);
    surface.setFontBold(false);
    state.penWidth = 1;
    state.penColour = Qt::blue;
    // The slanted axis is plotted as a formula text, with the angle passed to the formula's own
    // tan unconverted. The std::tan call further down needs radians.
    PlotFunction(context.session, QStringLiteral("tan(") + NumberText(w, 2) + QStringLiteral(") * x"));
    const double b = state.halfWidth;
    surface.restorePen();
    surface.line(surface.worldToPixel(-b, 0), surface.worldToPixel(b, 0));
    surface.line(surface.worldToPixel(0, b), surface.worldToPixel(0, -b));
    const QSize letter = surface.textExtent(QStringLiteral("A"));
    // The left end of the slanted axis: w = 45 and b = 5 give (-5, -5). Pixel y grows downwards,
    // so the negative offset lifts the label above the line.
    const QPoint end = surface.worldToPixel(-b, std::tan(w * std::numbers::pi / 180.0) * -b);
    surface.textOut(end + QPoint(2 * letter.width(), -2 * letter.height()), QStringLiteral("x-Achse"));

    // The pen fields of the state go back before restorePen is called, as they were also set
    // before its first call.
    state.penWidth = penWidth;
    state.penColour = penColour;
    surface.restorePen();
    surface.setPenColour(saved.penColour);
    surface.setFontSize(saved.fontSize);
    surface.setFontColour(saved.fontColour);
    surface.setFontBold(saved.fontBold);
}

void obliqueProjectionPoint(CommandContext& context) {
    QuadrixState& state = context.state();
    const QStringList items = commaItems(context.call.args);
    // The `true` asks for space coordinates whatever the current mode, and exactly one point with
    // three values is accepted.
    if (!context.countChecked(readPointList(context.arguments, items, state.points, true) == 3)) return;
    // An empty first item has no character to take, so '?' stands in.
    const QChar letter = items.value(0).isEmpty() ? QChar(u'?') : items.value(0).at(0);
    // Plane mode stays on after the command, because the result is a plane point. The arguments
    // have already been read by then.
    state.spaceMode = false;
    const PlanePoint p =
        obliqueProjection().project({context.arguments[1], context.arguments[2], context.arguments[3]});
    // The image is stored as the plane point of the same letter, replacing its previous plane
    // coordinates. Storing and writing do not depend on the panel; only the mark does.
    state.points.setPlane(letter, p);
    context.writeResults({ResultLinePoint(letter, {p.x, p.y}, context.decimals())});
    if (context.session.workArea.panel3Visible) {
        DrawingSurface& surface = DrawingSurface::of(context.session.workArea);
        surface.markPoint(surface.worldToPixel(p.x, p.y), QString(letter));
    }
}

// Shares its name with the three-number function called in planeTypes; the argument types pick the
// overload.
void planeType(CommandContext& context) {
    int types[2] = {0, 0};
    if (!planeTypes(context, 1, types)) return;
    context.writeResults({ResultLineInteger(u'z', types[0])});
}

void planePairType(CommandContext& context) {
    int types[2] = {0, 0};
    if (!planeTypes(context, 2, types)) return;
    // Not a recursion: two integers select the overload that combines both types into one number.
    context.writeResults({ResultLineInteger(u'z', planePairType(types[0], types[1]))});
}

} // namespace quadrix::commands
