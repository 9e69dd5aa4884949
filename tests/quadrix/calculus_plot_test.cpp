// The function plotter: the rules of its loop on small synthetic functions
// (a 20-pixel picture with b = 10, one unit per column), then the graphs of
// FUN, FNA, AFF, BEW, FNT and SRD by pixels of the 561-pixel picture (b = 10:
// the origin at (280, 280), one unit 28.05 pixels).

#include "../drawing/picturerig.h"

#include "quadrix/functionvalues.h"
#include "quadrix/plotter.h"
#include "quadrix/worldtopixel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace drawingtest;
using quadrix::PlotSample;
using quadrix::PlotSegment;

namespace {

// On the 20-pixel picture the pixel of (x, y) is (x + 10, 10 - y).
QPoint small(double x, double y) {
    return quadrix::WorldToPixel(x, y, 10, 20, 20);
}

std::vector<PlotSegment> plotSmall(const std::function<PlotSample(double)>& f,
                                   std::optional<quadrix::PlotInterval> interval = std::nullopt) {
    quadrix::PlotRules rules;
    rules.halfWidth = 10;
    rules.width = rules.height = 20;
    rules.interval = interval;
    return quadrix::PlotSegments(f, rules);
}

bool hasSegment(const std::vector<PlotSegment>& segments, QPoint from, QPoint to) {
    return std::find(segments.begin(), segments.end(), PlotSegment{from, to}) != segments.end();
}

TEST(PlotterRules, EnteringAndLeavingTheDomainAndThePoleJump) {
    const auto none = PlotSample{0, true};
    // Enters at x = 1 with |y| falling (-1, then -1/3): starts at the bottom border.
    auto falling = plotSmall([&](double x) { return x > 0.5 ? PlotSample{-1 / x} : none; });
    ASSERT_FALSE(falling.empty());
    EXPECT_EQ(falling.front().from, small(1, -10));
    EXPECT_EQ(falling.front().to, small(2, -0.5));

    // Enters at x = 1 with |y| rising (1, then sqrt 3): starts at y = 0.
    auto rising = plotSmall([&](double x) { return x > 0.5 ? PlotSample{std::sqrt(x)} : none; });
    ASSERT_FALSE(rising.empty());
    EXPECT_EQ(rising.front().from, small(1, 0));

    // Leaves at x = 0 while |y| rises towards it (0.5 at -2, 1 at -1): ends at the top border.
    auto leaving = plotSmall([&](double x) { return x < -0.5 ? PlotSample{-1 / x} : none; });
    ASSERT_FALSE(leaving.empty());
    EXPECT_EQ(leaving.back().from, small(-1, 1));
    EXPECT_EQ(leaving.back().to, small(0, 10));

    // Leaves at x = 0 while |y| falls towards it: ends at y = 0.
    auto sinking = plotSmall([&](double x) { return x < -0.5 ? PlotSample{std::sqrt(-x)} : none; });
    EXPECT_EQ(sinking.back().to, small(0, 0));

    // A pole right on a sample, reached along the border (|f| at -3 is
    // beyond b too): no line down to the failed sample's 0.
    auto border = plotSmall([&](double x) { return x == 0 ? none : PlotSample{100 / (x * x)}; });
    EXPECT_FALSE(hasSegment(border, small(-1, 10), small(0, 0)));
    EXPECT_TRUE(hasSegment(border, small(-2, 10), small(-1, 10)));
    EXPECT_TRUE(hasSegment(border, small(1, 10), small(2, 10)));

    // A jump from one border to the other is not drawn, nor the first step,
    // which compares with the unclamped -100; the other 18 steps are.
    auto pole = plotSmall([](double x) { return PlotSample{x < 0 ? -100.0 : 100.0}; });
    EXPECT_EQ(pole.size(), 18u);
    EXPECT_FALSE(hasSegment(pole, small(-1, -10), small(0, 10)));

    // Nothing at all for a formula that never evaluates.
    EXPECT_TRUE(plotSmall([&](double) { return none; }).empty());

    // Interval mode: only the steps that end inside [a, b] (at -2, -1, ..., 3).
    auto piece = plotSmall([](double x) { return PlotSample{x / 2}; }, quadrix::PlotInterval{-2, 3});
    ASSERT_EQ(piece.size(), 6u);
    EXPECT_EQ(piece.front(), (PlotSegment{small(-3, -1.5), small(-2, -1)}));
    EXPECT_EQ(piece.back().to, small(3, 1.5));
}

// The picture columns between `left` and `right` (world x) that hold ink
// other than the frame, between the rows of world y `top` and `bottom`.
QRect inkOf(PictureRig& rig, double left, double right) {
    const QPoint a = rig.surface().worldToPixel(left, 10);
    const QPoint b = rig.surface().worldToPixel(right, -10);
    return inkBox(rig.area.image1, QRect(QPoint(std::max(a.x(), 3), 3), QPoint(std::min(b.x(), 557), 557)));
}

bool blackNear(PictureRig& rig, double x, double y) {
    const QPoint p = rig.surface().worldToPixel(x, y);
    return countColour(rig.area.image1, QRect(p.x() - 1, p.y() - 1, 3, 3), kBlack) > 0;
}

TEST(FunctionGraphs, OneOverXHasBothBranchesAndNoLineAtThePole) {
    PictureRig rig;
    rig.run({QStringLiteral("FUN(1/x)")});
    EXPECT_TRUE(blackNear(rig, 2, 0.5));
    EXPECT_TRUE(blackNear(rig, -2, -0.5));
    EXPECT_TRUE(blackNear(rig, 0.125, 8));
    // Columns 279..282 hold only the steep ends of the branches, never a line across the picture.
    const int column = countColour(rig.area.image1, QRect(279, 40, 4, 481), kBlack);
    EXPECT_LT(column, 60);
    EXPECT_EQ(countColour(rig.area.image1, QRect(279, 270, 4, 21), kBlack), 0);
}

TEST(FunctionGraphs, SqrtStartsAtTheOrigin) {
    PictureRig rig;
    rig.run({QStringLiteral("FUN(sqrt(x))")});
    EXPECT_TRUE(inkOf(rig, -10, -0.05).isNull()); // nothing left of the origin
    const QRect ink = inkOf(rig, -10, 10);
    EXPECT_EQ(ink.left(), 281);
    // The first point is (0.018, 0), pixel (281, 280); the painter may leave
    // out the first pixel of the steep first segment.
    EXPECT_GE(ink.bottom(), 279);
    EXPECT_TRUE(blackNear(rig, 4, 2));
}

TEST(FunctionGraphs, IntervalModeOnlyForItsOwnPlot) {
    PictureRig rig;
    rig.run({QStringLiteral("FUN(x^2,-1,1)")});
    const QRect ink = inkOf(rig, -10, 10);
    EXPECT_GE(ink.left(), rig.surface().worldToPixel(-1.04, 0).x());
    EXPECT_LE(ink.right(), rig.surface().worldToPixel(1, 0).x());
    EXPECT_TRUE(blackNear(rig, 0, 0));
    // The next plot draws across the whole picture again.
    rig.run({QStringLiteral("FUN(x)")});
    EXPECT_TRUE(blackNear(rig, -9, -9));
    EXPECT_TRUE(blackNear(rig, 9, 9));
    // x holds the last sampled column, just past b.
    EXPECT_NEAR(rig.variables.get('x'), 10, 20.0 / 561 + 1e-9);
}

TEST(FunctionGraphs, FramesBlueForPlotsBlackForBewAndBothPictures) {
    PictureRig rig;
    rig.run({QStringLiteral("PEN(1,2)"), QStringLiteral("FUN(x)")});
    EXPECT_EQ(rig.at(0, 100), kBlue);
    EXPECT_EQ(rig.at(1, 100), kBlue);
    EXPECT_EQ(rig.at(560, 100), kBlue);
    const QPoint p = rig.surface().worldToPixel(3, 3);
    EXPECT_EQ(countColour(rig.area.image1, QRect(p.x() - 1, p.y() - 1, 3, 3), kRed),
              3 * 1); // the pen's colour
    EXPECT_EQ(rig.surface().showGraphic(), rig.area.image1);

    rig.run({QStringLiteral("BEW(0,0,90,0*x)")}); // the x axis turned into the y axis
    EXPECT_EQ(rig.at(0, 100), kBlack);
    EXPECT_EQ(rig.at(560, 100), kBlack);
    EXPECT_EQ(rig.at(280, 100), kBlack);
    EXPECT_EQ(rig.surface().showGraphic(), rig.area.image1);
}

TEST(FunctionGraphs, DerivativeScaledAndMovedGraphs) {
    struct Row {
        const char* line;
        double x, onGraph, offGraph;
    } rows[] = {
        {"FNA(x^2)", 3, 6, 9},            // y = 2x, not the parabola
        {"AFF(-2,x)", 3, -6, 3},          // -2 * (x)
        {"BEW(1,2,0,x^2/4)", 3, 3, 2.25}, // moved by (1, 2): (2, 1) goes to (3, 3)
    };
    for (const Row& r : rows) {
        PictureRig rig;
        rig.run({QString::fromLatin1(r.line)});
        EXPECT_TRUE(blackNear(rig, r.x, r.onGraph)) << r.line;
        EXPECT_FALSE(blackNear(rig, r.x, r.offGraph)) << r.line;
    }
}

TEST(TangentField, PiecesLinesAndNoStepWidth) {
    // y = 1 with two tangents (s = 20, at -10 and 10), each L = 5 to both sides.
    PictureRig pieces;
    pieces.run({QStringLiteral("FNT(1,1)")});
    EXPECT_TRUE(blackNear(pieces, -7, 1));
    EXPECT_TRUE(blackNear(pieces, 7, 1));
    EXPECT_FALSE(blackNear(pieces, 0, 1));
    EXPECT_EQ(pieces.at(0, 100), kWhite); // no frame
    EXPECT_EQ(pieces.surface().showGraphic(), pieces.area.image1);

    PictureRig lines; // negative n: each tangent across the whole picture
    lines.run({QStringLiteral("FNT(1,-1)")});
    EXPECT_TRUE(blackNear(lines, 0, 1));

    // So many tangents that x + s == x: the field ends at once instead of
    // hanging, with the flag set and the first tangent drawn.
    PictureRig dense;
    dense.variables.set('n', 1e20);
    dense.scriptLine(QStringLiteral("FNT(1,n)"));
    EXPECT_TRUE(dense.state.scriptErrorFlag);
    EXPECT_TRUE(blackNear(dense, -7, 1));
    EXPECT_FALSE(blackNear(dense, 0, 1));

    PictureRig none;
    none.scriptLine(QStringLiteral("FNT(x,0)"));
    EXPECT_TRUE(none.state.scriptErrorFlag);
    EXPECT_TRUE(inkOf(none, -10, 10).isNull());
}

TEST(TangentField, AHugeCountDrawsTheFieldTheColumnsCanShowAndEnds) {
    // y = x: every tangent lies on the diagonal, pieces and whole lines alike.
    for (const char* line : {"FNT(x,2147483647)", "FNT(x,-2147483647)", "FNT(x,1e9)"}) {
        PictureRig rig;
        rig.scriptLine(QString::fromLatin1(line));
        EXPECT_FALSE(rig.state.scriptErrorFlag) << line;
        for (double at : {-8.0, 0.0, 8.0})
            EXPECT_TRUE(blackNear(rig, at, at)) << line << " on the diagonal at " << at;
        EXPECT_FALSE(blackNear(rig, 3, -3)) << line;
    }
    // A dense field still ends on Esc.
    PictureRig esc;
    esc.keys.pressAtPoll(platform::PolledKey::Esc, 50);
    esc.scriptLine(QStringLiteral("FNT(x^2,2147483647)"));
    EXPECT_TRUE(esc.state.scriptErrorFlag);
}

TEST(ObliqueAxes, ProjectedAxisAndAxesInBlueUnlessPointsAreHidden) {
    PictureRig rig;
    rig.run({QStringLiteral("PEN(2,2)"), QStringLiteral("SRD(0.5,45)"), QStringLiteral("FUN(0*x+5)")});
    const QPoint diagonal = rig.surface().worldToPixel(-5, -5);
    EXPECT_EQ(rig.at(diagonal.x(), diagonal.y()), kBlue);
    EXPECT_EQ(rig.at(280, 100), kBlue); // the vertical axis
    EXPECT_EQ(rig.at(100, 280), kBlue); // the horizontal axis
    // The pen is restored: the next plot is red and wide.
    const QPoint p = rig.surface().worldToPixel(3, 5);
    EXPECT_EQ(rig.at(p.x(), p.y()), kRed);
    EXPECT_GT(countColour(rig.area.image1, QRect(p.x(), p.y() - 2, 1, 5), kRed), 1);

    PictureRig hidden;
    hidden.run({QStringLiteral("PFA(-1)"), QStringLiteral("SRD(0.5,45)")});
    EXPECT_TRUE(inkBox(hidden.area.image1, hidden.area.image1.rect()).isNull());
}

} // namespace

namespace {

TEST(FunctionGraphs, JoinedStepsDrawTheSamePixelsAsEverySegmentAlone) {
    for (int width : {1, 3}) {
        for (const char* formula : {"x/3", "x^2/5", "sin(x*20)*5", "1/x", "sqrt(9-x^2)"}) {
            PictureRig plotted;
            plotted.run({QStringLiteral("PEN(%1,1)").arg(width), QStringLiteral("FUN(%1)").arg(formula)});
            PictureRig alone;
            alone.run({QStringLiteral("PEN(%1,1)").arg(width)});
            quadrix::DrawingSurface& surface = alone.surface();
            quadrix::PlotRules rules;
            rules.width = rules.height = alone.side();
            const quadrix::Formula f = quadrix::Formula::of(QString::fromLatin1(formula).toUpper());
            const auto sample = [&](double x) {
                const double y = quadrix::EvaluateAt(alone.session, f, x);
                return PlotSample{y, alone.state.scriptErrorFlag};
            };
            surface.restorePen();
            for (const PlotSegment& segment : quadrix::PlotSegments(sample, rules))
                surface.line(segment.from, segment.to);
            surface.setPen(3, Qt::blue);
            surface.rectangle(0, 0, alone.side(), alone.side());
            EXPECT_EQ(plotted.area.image1, alone.area.image1) << formula << " width " << width;
        }
    }
}

} // namespace
