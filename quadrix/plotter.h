#pragma once
// The function plotter: the graph of y = F(x) across the picture, one sample
// per pixel column, drawn as segments between neighbouring samples. Values are
// clamped to the picture, so parts beyond it run along the top or bottom
// border; a jump of the whole picture height (a pole) is not drawn. The same
// plotter draws the straight lines of plane geometry and the projected axis
// of the oblique projection.

#include "quadrix/session.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quadrix {

struct PlotSample {
    double y = 0.0;
    bool failed = false;
};

struct PlotSegment {
    QPoint from;
    QPoint to;
    bool operator==(const PlotSegment&) const = default;
};

struct PlotInterval {
    double from = 0.0;
    double to = 0.0;
};

struct PlotRules {
    int halfWidth = 10; // b: x and y from -b to b
    int width = 561;
    int height = 561;
    // Only the pieces whose x lies in it are drawn.
    std::optional<PlotInterval> interval;
    bool clampValues = true;
    // Where the point (x, y) is drawn (a motion for BEW); the point itself when empty.
    std::function<QPointF(double x, double y)> place;
};

// The plotter's loop as a pure function: the segments of the graph of
// `sample` (called at x - 2h, x + 2h and x for every column x, h = 2b / W).
// Entering or leaving the domain of F the graph starts or ends at the border
// towards which it runs, or at y = 0 where it rises from there.
std::vector<PlotSegment> PlotSegments(const std::function<PlotSample(double x)>& sample,
                                      const PlotRules& rules);

enum class PlotMode { Value, Derivative };

// The graph of `formula` (or of its derivative) with PenWidth and PenColour on
// both pictures, then a blue frame of width 3 around the picture.
void PlotFunction(Session& session, const QString& formula, PlotMode mode = PlotMode::Value,
                  std::optional<PlotInterval> interval = std::nullopt);

// The formula text a straight line y = k x + d is plotted with: K " * x + " D.
QString StraightLineFormula(double k, double d, int decimalPlaces);
// The line y = k x + d through the plotter, with the session's decimals.
void PlotStraightLine(Session& session, double k, double d);

// BEW: the graph, unclamped, rotated by `degrees` about the origin and moved
// by (u, v); the frame is black.
void PlotMovedFunction(Session& session, const QString& formula, double u, double v, double degrees);

} // namespace quadrix
