#include "quadrix/plotter.h"

#include "numbers/numbertext.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/functionvalues.h"
#include "quadrix/worldtopixel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrix {

std::vector<PlotSegment> PlotSegments(const std::function<PlotSample(double x)>& sample,
                                      const PlotRules& rules) {
    std::vector<PlotSegment> segments;
    const double b = std::max(std::abs(rules.halfWidth), 1);
    const double h = 2 * b / rules.width;
    const double low = rules.interval ? rules.interval->from : -b;
    const double high = rules.interval ? rules.interval->to : b;
    auto limit = [&](double y) { return rules.clampValues ? std::clamp(y, -b, b) : y; };
    auto pixel = [&](double x, double y) {
        const QPointF p = rules.place ? rules.place(x, y) : QPointF(x, y);
        return WorldToPixel(p.x(), p.y(), rules.halfWidth, rules.width, rules.height);
    };
    auto drawnAt = [&](double x) { return !rules.interval || (x >= low && x <= high); };
    auto border = [&](double y) { return std::fabs(y) == b; };

    double x = -b;
    PlotSample s = sample(x);
    double previousY = s.y; // unclamped for the comparisons of the first step
    bool previousFailed = s.failed;
    QPoint previousPixel = pixel(x, limit(s.y));
    while (x < b) {
        const double yl = sample(x - 2 * h).y;
        const double yr = sample(x + 2 * h).y;
        x += h;
        s = sample(x);
        double y = limit(s.y);
        const bool failed = s.failed;
        QPoint current = pixel(x, y);
        if (previousFailed && !failed) {
            // Entering the domain: start at the border the graph comes from,
            // or at 0 where it rises from there.
            if (std::fabs(yr) < std::fabs(y)) {
                y = yr >= y ? -b : b;
                current = pixel(x, y);
                previousPixel = current;
            } else if (std::fabs(yr) > std::fabs(y) && !border(y) && !border(previousY)) {
                y = 0;
                current = pixel(x, y);
                previousPixel = current;
            }
        } else if (!previousFailed && failed) {
            // Leaving it: end at the border the graph runs to, or at 0. When
            // neither fits (the graph already ran along the border, as tan
            // does right before a pole hit by a sample) nothing is drawn: the
            // failed sample's 0 is no point of the graph.
            bool ends = true;
            if (std::fabs(yl) < std::fabs(previousY))
                y = yl >= previousY ? -b : b;
            else if (std::fabs(yl) > std::fabs(previousY) && !border(y) && !border(previousY))
                y = 0;
            else
                ends = false;
            current = pixel(x, y);
            if (ends && std::fabs(y - previousY) < 2 * b && drawnAt(x))
                segments.push_back({previousPixel, current});
        } else if (!previousFailed && !failed && std::fabs(y - previousY) < 2 * b && drawnAt(x)) {
            segments.push_back({previousPixel, current});
        }
        previousPixel = current;
        previousY = y;
        previousFailed = failed;
    }
    return segments;
}

namespace {

// Consecutive segments that continue each other in the same pixel step are
// drawn as one line: the same pixels with far fewer painter calls (a flat
// graph is mostly one-pixel steps to the right).
void drawSegments(Session& session, const std::vector<PlotSegment>& segments, const QColor& frameColour) {
    DrawingSurface& surface = DrawingSurface::of(session.workArea);
    surface.restorePen();
    for (std::size_t i = 0; i < segments.size();) {
        const QPoint from = segments[i].from;
        const QPoint step = segments[i].to - from;
        std::size_t j = i + 1;
        while (j < segments.size() && segments[j].from == segments[j - 1].to &&
               segments[j].to - segments[j].from == step)
            ++j;
        surface.line(from, segments[j - 1].to);
        i = j;
    }
    surface.setPen(3, frameColour);
    surface.rectangle(0, 0, surface.width(), surface.height());
    surface.restorePen();
}

PlotRules rulesOf(Session& session) {
    DrawingSurface& surface = DrawingSurface::of(session.workArea);
    PlotRules rules;
    rules.halfWidth = surface.state().halfWidth;
    rules.width = surface.width();
    rules.height = surface.height();
    return rules;
}

} // namespace

void PlotFunction(Session& session, const QString& formula, PlotMode mode,
                  std::optional<PlotInterval> interval) {
    const Formula f = Formula::of(formula);
    PlotRules rules = rulesOf(session);
    rules.interval = interval;
    const auto sample = [&](double x) {
        const double y =
            mode == PlotMode::Value ? EvaluateAt(session, f, x) : FivePointDerivative(session, f, x);
        return PlotSample{y, session.state.scriptErrorFlag};
    };
    drawSegments(session, PlotSegments(sample, rules), Qt::blue);
}

QString StraightLineFormula(double k, double d, int decimalPlaces) {
    return NumberText(k, decimalPlaces) + QStringLiteral(" * x + ") + NumberText(d, decimalPlaces);
}

void PlotStraightLine(Session& session, double k, double d) {
    PlotFunction(session, StraightLineFormula(k, d, session.state.decimalPlaces));
}

void PlotMovedFunction(Session& session, const QString& formula, double u, double v, double degrees) {
    const Formula f = Formula::of(formula);
    PlotRules rules = rulesOf(session);
    rules.clampValues = false;
    const double w = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(w);
    const double s = std::sin(w);
    rules.place = [=](double x, double y) { return QPointF(x * c - y * s + u, x * s + y * c + v); };
    const auto sample = [&](double x) {
        return PlotSample{EvaluateAt(session, f, x), session.state.scriptErrorFlag};
    };
    drawSegments(session, PlotSegments(sample, rules), Qt::black);
}

} // namespace quadrix
