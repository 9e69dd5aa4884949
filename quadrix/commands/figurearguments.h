#pragma once
// What the plane geometry and the circle and conic commands share: reading
// their points and numbers, writing point and number lines, and drawing a
// path of world points on both pictures.

#include "quadrix/commands/commandcontext.h"
#include "quadrix/commands/planegeometry.h"
#include "quadrix/drawingsurface.h"

#include <initializer_list>
#include <vector>

namespace quadrix::commands::figures {

// The point list of the argument items; the items at the positions in
// `substituted` (0-based) get their variables replaced first. Points come
// from the space table when `space`. Returns the count of values.
int readValues(CommandContext& context, std::initializer_list<int> substituted = {}, bool space = false);

// The plane point whose coordinates are values `first` and `first` + 1.
geometry::Point pointAt(const CommandContext& context, int first);

DrawingSurface& surfaceOf(CommandContext& context);

// Numbers with the session's decimals; an exact zero never shows as "-0.00".
QString numberText(const CommandContext& context, double v);
QString numberLine(const CommandContext& context, QChar name, double v);
QString pointLine(const CommandContext& context, QChar name, geometry::Point p);
QString pointLine(const CommandContext& context, QChar name, SpacePoint p);

// Moves to the first point and joins every further one to the one before,
// with the current pen on both pictures. Points on the pen's pixel and pieces
// wholly beyond one side of the picture are only moved to (they draw nothing),
// so that a conic far larger than the picture is still drawn at once.
void drawPath(DrawingSurface& surface, const std::vector<geometry::Point>& path);

} // namespace quadrix::commands::figures
