/*
 * Turns a command's argument text into numbers and points, formats results and draws paths for the
 * figure commands. The values pass through context.arguments: readValues fills it and pointAt
 * takes coordinate pairs out of it, so readValues must run first. The text helpers take their
 * decimals from the context, while drawPath needs only the surface and world points.
 */
#include "quadrix/commands/figurearguments.h"

#include "numbers/numbertext.h"
#include "quadrix/resultline.h"

namespace quadrix::commands::figures {

int readValues(CommandContext& context, std::initializer_list<int> substituted, bool space) {
    QStringList items = commaItems(context.call.args);
    for (int index : substituted)
        if (index < items.size()) items[index] = context.substituted(items[index]);
    return readPointList(context.arguments, items, context.state().points, space);
}

geometry::Point pointAt(const CommandContext& context, int first) {
    return {context.arguments[first], context.arguments[first + 1]};
}

DrawingSurface& surfaceOf(CommandContext& context) {
    return DrawingSurface::of(context.session.workArea);
}

QString numberText(const CommandContext& context, double v) {
    // Adding 0.0 turns -0.0 into 0.0 and leaves other values alone.
    return NumberText(v + 0.0, context.decimals());
}

QString numberLine(const CommandContext& context, QChar name, double v) {
    return ResultLine(name, v + 0.0, context.decimals());
}

QString pointLine(const CommandContext& context, QChar name, geometry::Point p) {
    return ResultLinePoint(name, {p.x + 0.0, p.y + 0.0}, context.decimals());
}

QString pointLine(const CommandContext& context, QChar name, SpacePoint p) {
    return ResultLinePoint(name, {p.x + 0.0, p.y + 0.0, p.z + 0.0}, context.decimals());
}

namespace {

// Whether the segment from p to q lies wholly beyond one side of the picture,
// with a margin for the pen's width: drawing it would change no pixel.
bool beyondOneSide(QPoint p, QPoint q, int width, int height, int margin) {
    return (p.x() < -margin && q.x() < -margin) || (p.y() < -margin && q.y() < -margin) ||
           (p.x() > width + margin && q.x() > width + margin) ||
           (p.y() > height + margin && q.y() > height + margin);
}

} // namespace

void drawPath(DrawingSurface& surface, const std::vector<geometry::Point>& path) {
    if (path.empty()) return;
    // A pen 3 pixels wide gives a margin of 5, so a piece is skipped only when both ends lie more
    // than 5 pixels beyond the same side.
    const int margin = surface.pictureCanvas().penWidth + 2;
    QPoint at = surface.worldToPixel(path.front().x, path.front().y);
    surface.moveTo(at);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QPoint next = surface.worldToPixel(path[i].x, path[i].y);
        if (next == at) continue;
        if (beyondOneSide(at, next, surface.width(), surface.height(), margin))
            surface.moveTo(next);
        else
            surface.lineTo(next);
        // Advances after a skipped piece too, so the next one starts at its true end.
        at = next;
    }
}

} // namespace quadrix::commands::figures
