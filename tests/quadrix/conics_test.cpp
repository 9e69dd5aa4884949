// Circles and conics: the conic plotter's paths and step rules, the fits
// through points, the refusals of step mode, and the pictures: a circle
// through its four axis points, arcs counter-clockwise, the sector's radii,
// the conics through their vertices, on both pictures.

#include "../drawing/picturerig.h"
#include "commandrig.h"

#include "numbers/arithmetic.h"
#include "quadrix/commands/conicplotter.h"
#include "quadrix/commands/planegeometry.h"
#include "quadrix/worldtopixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using drawingtest::PictureRig;
using quadrix::geometry::Point;

namespace {

// The whole message list is compared with this text, so its leading and trailing blanks count.
const QString kError = QStringLiteral(" Auswertungsfehler ! ");

// The pixel columns of a 561-pixel picture of half-width 10.
int column(double x) {
    // The path functions take this mapping as an argument and use it to learn how many pixel
    // columns a stretch of x covers. That lets the step rules be tested without a picture; y is 0
    // because just the column is read.
    return quadrix::WorldToPixel(x, 0, 10, 561, 561).x();
}

} // namespace

// Each half starts at -a and advances by a divided by the pixel columns between the centre and a.
// Here a is 3, which covers about 84 columns, so a step is about 0.036 world units.
TEST(ConicPlotter, EllipseHalvesRunVertexToVertexOnePixelAStep) {
    const std::vector<quadrix::conics::Path> paths = quadrix::conics::ellipsePaths(3, 2, column);
    ASSERT_EQ(paths.size(), 2u);
    const double step = 3.0 / (column(3) - column(0));
    for (int half = 0; half < 2; ++half) {
        const quadrix::conics::Path& path = paths[std::size_t(half)];
        EXPECT_EQ(path.front().x, -3.0);
        // Summed steps need not land exactly on a. Without the clamp the half could stop short of
        // the vertex or pass it, where the square root for y has a negative argument.
        EXPECT_EQ(path.back().x, 3.0) << "the last step is clamped to a";
        // Inner steps must be equal; the last may be shorter because of the clamp, but it must
        // still move forward, so the end point is not stored twice.
        for (std::size_t i = 1; i < path.size(); ++i) {
            const double dx = path[i].x - path[i - 1].x;
            if (i + 1 < path.size())
                EXPECT_NEAR(dx, step, 1e-12) << "one pixel column a step";
            else
                EXPECT_TRUE(dx > 0 && dx <= step + 1e-12) << "the clamped last step";
        }
        for (const Point& p : path) {
            // The ellipse equation x^2/a^2 + y^2/b^2 = 1 with a = 3 and b = 2.
            EXPECT_NEAR(p.x * p.x / 9 + p.y * p.y / 4, 1.0, 1e-9);
            EXPECT_TRUE(half == 0 ? p.y >= 0 : p.y <= 0) << "upper half first, then the lower";
        }
    }
}

// The four paths come in a fixed order: right branch above and below the axis, then left branch
// above and below. At the border x = 10 the height is b/a * sqrt(x^2 - a^2) = 1/2 * sqrt(100 - 4),
// about 4.90.
TEST(ConicPlotter, HyperbolaBranchesRunOutwardsToTheBorder) {
    const std::vector<quadrix::conics::Path> paths = quadrix::conics::hyperbolaPaths(2, 1, 10, column);
    ASSERT_EQ(paths.size(), 4u);
    const double from[] = {2, 2, -2, -2};
    const double to[] = {10, 10, -10, -10};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(paths[i].front().x, from[i]);
        EXPECT_EQ(paths[i].back().x, to[i]);
        EXPECT_NEAR(paths[i].back().y, (i % 2 == 0 ? 1 : -1) * std::sqrt(96.0) / 2, 1e-9);
    }
    // A hyperbola with no branch inside the picture is a valid result with no paths, in contrast
    // to a = 0, which throws in the fault test below.
    EXPECT_TRUE(quadrix::conics::hyperbolaPaths(10, 1, 10, column).empty()) << "vertex on the border";
    EXPECT_TRUE(quadrix::conics::hyperbolaPaths(12, 1, 10, column).empty()) << "vertex beyond the border";
}

TEST(ConicPlotter, AVertexNearTheCentreTakesAFewDozenStepsAPixelColumn) {
    // a / pixels would give HYP(0.0001,1) some 28 million points a half.
    for (double a : {1e-4, 1e-5, 1e-300}) {
        const std::vector<quadrix::conics::Path> paths = quadrix::conics::hyperbolaPaths(a, 1, 10, column);
        ASSERT_EQ(paths.size(), 4u) << a;
        // For these tiny values a lies in the same column as the centre, so the count is about 280
        // and the limit below comes to roughly 18,000 points a path.
        const std::size_t columns = std::size_t(column(10) - column(a));
        for (const quadrix::conics::Path& path : paths) {
            EXPECT_LE(path.size(), 64 * columns + 2) << a;
            // Both ends are compared exactly, so the vertex must be stored as a itself and not be
            // recomputed. At a = 1e-300 the square of a underflows to 0, so code that relies on a
            // * a being positive would go wrong here.
            EXPECT_EQ(std::abs(path.front().x), a) << "from the vertex";
            EXPECT_EQ(std::abs(path.back().x), 10.0) << "to the border";
        }
    }
}

// The path still runs over the full width from -a to a although the picture shows x from -10 to 10
// only. The limit of 2 * 16 * 561 + 2 = 17954 points depends on the picture width and not on a.
TEST(ConicPlotter, AnEllipseFarWiderThanThePictureTakesBoundedSteps) {
    // One step a pixel column would give ELL(100000,1) two million points a half.
    const std::vector<quadrix::conics::Path> paths = quadrix::conics::ellipsePaths(1e5, 1, column);
    ASSERT_EQ(paths.size(), 2u);
    for (const quadrix::conics::Path& path : paths) {
        EXPECT_LE(path.size(), 2 * 16 * 561 + 2u);
        EXPECT_EQ(path.front().x, -1e5);
        EXPECT_EQ(path.back().x, 1e5);
    }
}

// The curve is y^2 = 2px, so p = 1 reaches y = sqrt(20), about 4.47, at x = 10. The upper half is
// path 0 and the lower half path 1.
TEST(ConicPlotter, ParabolaFromTheVertexToTheBorder) {
    const std::vector<quadrix::conics::Path> paths = quadrix::conics::parabolaPaths(1, 10, column);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].front().x, 0.0);
    EXPECT_EQ(paths[0].back().x, 10.0);
    EXPECT_NEAR(paths[0].back().y, std::sqrt(20.0), 1e-12);
    EXPECT_NEAR(paths[1].back().y, -std::sqrt(20.0), 1e-12);
    // p = 0 is the positive half of the x axis, not a failure.
    EXPECT_EQ(quadrix::conics::parabolaPaths(0, 10, column)[0].back().y, 0.0);
}

// The step is derived from the pixel columns that a covers. If a covers none, there is no usable
// step, and a loop advancing by it might never end, so the functions throw instead of returning an
// empty list.
TEST(ConicPlotter, AStepOfNoLengthIsAnArithmeticFault) {
    using quadrix::ArithmeticFault;
    EXPECT_THROW(quadrix::conics::ellipsePaths(0, 1, column), ArithmeticFault);
    // On a 560-pixel picture (0, 0) lies on pixel 280, and so does (0.01, 0).
    const auto even = [](double x) { return quadrix::WorldToPixel(x, 0, 10, 560, 560).x(); };
    // 0.01 units are about 0.28 of a pixel at 28 pixels a unit, so a positive a can be refused
    // too, depending on the picture.
    EXPECT_THROW(quadrix::conics::ellipsePaths(0.01, 1, even), ArithmeticFault) << "less than a pixel";
    // This differs from a = 1e-300, which the vertex test above accepts on the same picture: for
    // the hyperbola an a below one pixel is fine, a = 0 is not.
    EXPECT_THROW(quadrix::conics::hyperbolaPaths(0, 1, 10, column), ArithmeticFault);
}

// Degenerate points are answered with an empty optional, so a caller must test the result before
// using it.
TEST(CircleFits, SingularSystemsGiveNoCircle) {
    EXPECT_FALSE(quadrix::geometry::circumcircle({0, 0}, {1, 1}, {3, 3})) << "collinear";
    EXPECT_FALSE(quadrix::geometry::circumcircle({2, 2}, {2, 2}, {2, 2})) << "one point";
    EXPECT_FALSE(quadrix::geometry::incircle({0, 0}, {1, 0}, {2, 0})) << "collinear";
    // The triangle has its right angle at (1,1) with legs 4 and 3. The hypotenuse from (5,1) to
    // (1,4) is 5 long, the centre is its midpoint (3, 2.5) and the radius is half of it, 2.5.
    const std::optional<quadrix::geometry::Circle> c =
        quadrix::geometry::circumcircle({1, 1}, {5, 1}, {1, 4});
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->centre.x, 3.0);
    EXPECT_DOUBLE_EQ(c->centre.y, 2.5);
    EXPECT_DOUBLE_EQ(c->r, 2.5);
}

// A refused line in step mode has two effects to check: the message appears once, and the text
// still holds nothing but the typed line. A, B and D lie on the x axis at 0, 4 and 8, which makes
// the three-point rows collinear.
TEST(CircleCommands, StepModeRefusals) {
    struct Row {
        const char* line;
        const char* why;
    } rows[] = {
        {"KRU(A,B,D)", "collinear points have no circumcircle"},
        {"KRI(A,B,D)", "collinear points have no incircle"},
        {"KRS(M)", "a circle needs a radius"},
        {"KSE(M,0,0,90)", "a sector of radius 0"},
        {"KBO(M,2,0)", "an arc without its end angle"},
        {"EBO(M,0,1,0,90)", "an ellipse arc with a = 0"},
        {"RVE(0,2)", "no vertices"},
        {"RVE(257,2)", "more than 256 vertices"},
        {"RVE(4,-1)", "a negative radius"},
        {"ELL(3)", "an ellipse needs two semi-axes"},
        {"PA1(A,B)", "a parabola through one point"},
    };
    for (const Row& r : rows) {
        commandtest::CommandRig rig;
        rig.state.points.setPlane(u'A', {0, 0});
        rig.state.points.setPlane(u'B', {4, 0});
        rig.state.points.setPlane(u'D', {8, 0});
        const QStringList text = rig.run(QString::fromLatin1(r.line), false);
        EXPECT_EQ(text, QStringList{QString::fromLatin1(r.line)}) << r.why << ": no result lines";
        EXPECT_EQ(rig.dialogs.messages(), QStringList{kError}) << r.why;
    }
}

// The counterpart of the step-mode test: in a script the same kind of input raises the flag and
// shows no message. KRI(A,A,B) repeats a point, so its triangle has no area, and HYP(0,1) and
// ELL(0,2) have a = 0, the value for which the path functions throw; that fault must end as a flag
// and not leave the command.
TEST(CircleCommands, DegenerateInputInAScriptSetsTheFlagWithoutResults) {
    const char* lines[] = {"KRU(A,B,D)", "KRI(A,A,B)", "RVE(0,2)", "HYP(0,1)", "ELL(0,2)"};
    for (const char* line : lines) {
        commandtest::CommandRig rig;
        rig.state.points.setPlane(u'B', {4, 0});
        rig.state.points.setPlane(u'D', {8, 0});
        EXPECT_EQ(rig.run(QString::fromLatin1(line), true), QStringList{QString::fromLatin1(line)}) << line;
        EXPECT_TRUE(rig.state.scriptErrorFlag) << line;
        EXPECT_TRUE(rig.dialogs.messages().isEmpty()) << line;
    }
}

// Radius 0 is treated differently by mode. Typed, KSE(M,0,0,90) is refused in the test above; in a
// script the command runs and writes its usual result lines with collapsed points. A negative or
// missing value is not covered by this leniency.
TEST(CircleCommands, ARadiusOfZeroIsRefusedOnlyWhenTyped) {
    // A running script goes on: the end points lie on the centre, the
    // polygon's vertices on the origin, and the error flag stays clear.
    struct Row {
        const char* line;
        // The lines expected below the command. EBO has none even though it succeeds, so the clear
        // flag is what tells success from failure in that row.
        QStringList results;
    } rows[] = {
        {"KSE(A,0,0,90)", {QStringLiteral("    = P(1.00,2.00)"), QStringLiteral("    = Q(1.00,2.00)")}},
        {"KBO(A,0,30,60)", {QStringLiteral("    = P(1.00,2.00)"), QStringLiteral("    = Q(1.00,2.00)")}},
        {"EBO(A,0,1,0,90)", {}},
        {"RVE(4,0)", {QStringLiteral("    z = 0.00")}},
    };
    for (const Row& r : rows) {
        commandtest::CommandRig rig;
        rig.state.points.setPlane(u'A', {1, 2});
        rig.state.points.setPlane(u'D', {7, 7});
        const QStringList text = rig.run(QString::fromLatin1(r.line), true);
        EXPECT_EQ(text, QStringList{QString::fromLatin1(r.line)} << r.results) << r.line;
        EXPECT_FALSE(rig.state.scriptErrorFlag) << r.line;
    }
    commandtest::CommandRig rig;
    // D starts at (7,7), so the zeros checked below can come only from the command storing its
    // fourth vertex.
    rig.state.points.setPlane(u'D', {7, 7});
    rig.run(QStringLiteral("RVE(4,0)"), true);
    EXPECT_EQ(rig.state.points.plane(u'D').x, 0.0) << "the fourth vertex is stored at the origin";
    EXPECT_EQ(rig.state.points.plane(u'D').y, 0.0);
}

// ---- pictures ----

namespace {

// A sample counts as ink if at least one pixel of the square around it is not white, in whatever
// colour. With radius 1 the square has 9 pixels, so 8 or fewer white ones mean ink; this tolerates
// a curve rounded to a neighbouring pixel.
bool inkNear(const QImage& image, QPoint p, int radius = 1) {
    const int side = 2 * radius + 1;
    return drawingtest::countColour(image, QRect(p - QPoint(radius, radius), QSize(side, side)),
                                    drawingtest::kWhite) < side * side;
}

// Samples without ink matter as much as those with it: they catch a filled shape, an arc run the
// wrong way or a stray line.
struct Sample {
    double x, y;
    bool ink;
    const char* why;
};

// Converts world coordinates with the rig's own surface and reads image1. The second picture is
// covered where a test also compares image1 with showGraphic(). EXPECT is used, so one wrong
// sample does not hide the others.
void expectSamples(PictureRig& rig, const std::vector<Sample>& samples, int radius = 1) {
    for (const Sample& s : samples)
        EXPECT_EQ(inkNear(rig.area.image1, rig.surface().worldToPixel(s.x, s.y), radius), s.ink)
            << s.why << " at (" << s.x << ", " << s.y << ")";
}

} // namespace

// Centre (1,2) and radius 3 put the axis points at x = 1 + 3 and 1 - 3, and y = 2 + 3 and 2 - 3.
// The 45-degree sample is about (3.12, 4.12).
TEST(CirclePictures, KrsPassesThroughItsFourAxisPoints) {
    PictureRig rig;
    rig.run({QStringLiteral("M(1,2)"), QStringLiteral("KRS(M,3)")});
    expectSamples(rig, {{4, 2, true, "right"},
                        {-2, 2, true, "left"},
                        {1, 5, true, "top"},
                        {1, -1, true, "bottom"},
                        {1 + 3 / std::sqrt(2.0), 2 + 3 / std::sqrt(2.0), true, "on the circle at 45 degrees"},
                        {2.5, 2, false, "inside, away from the centre mark"},
                        {5, 2, false, "outside"}});
}

// The same two angles in swapped order must give complementary arcs: 0 to 90 is a quarter, 90 to 0
// the remaining three quarters. The same three samples are used for both, with the expected ink
// reversed.
TEST(CirclePictures, ArcsRunCounterClockwiseFromStartToEnd) {
    PictureRig quarter;
    quarter.run({QStringLiteral("M(0,0)"), QStringLiteral("PEN(3,1)"), QStringLiteral("KBO(M,4,0,90)")});
    const double s = 4 / std::sqrt(2.0);
    expectSamples(quarter, {{s, s, true, "45 degrees lies between 0 and 90"},
                            {-s, -s, false, "225 degrees does not"},
                            {-4, 0, false, "nor does 180"}});
    // A second rig is needed because the first arc would leave its ink at 45 degrees, where this
    // one must show none.
    PictureRig rest;
    rest.run({QStringLiteral("M(0,0)"), QStringLiteral("PEN(3,1)"), QStringLiteral("KBO(M,4,90,0)")});
    expectSamples(rest, {{s, s, false, "from 90 on counter-clockwise 45 comes last"},
                         {-s, -s, true, "225 degrees lies on the way"},
                         {-4, 0, true, "180 too"}});
}

// The sample (2,2) lies about 2.83 from the centre, inside the sector and off both radii, so a
// filled sector would be caught there.
TEST(CirclePictures, SectorDrawsItsRadiiOnBothPictures) {
    PictureRig rig;
    rig.run({QStringLiteral("M(0,0)"), QStringLiteral("KSE(M,4,0,90)")});
    expectSamples(rig, {{2, 0, true, "the radius to P"},
                        {0, 2, true, "the radius to Q"},
                        {4 / std::sqrt(2.0), 4 / std::sqrt(2.0), true, "the arc"},
                        {-2, 0, false, "no radius to the left"},
                        {2, 2, false, "the brush is transparent"}});
    // Pixel equality means that the drawing reached both pictures in the same form.
    EXPECT_EQ(rig.area.image1, rig.surface().showGraphic());
}

TEST(CirclePictures, EllipseArcAndBogUseTheirDirections) {
    PictureRig rig;
    // Seen from N, A lies 3 to the right (0 degrees) and B lies 4 above (90 degrees). The samples
    // below expect an arc of radius 3, so the radius comes from A and B contributes its direction
    // only.
    rig.run({QStringLiteral("M(0,0)"), QStringLiteral("PEN(3,1)"), QStringLiteral("EBO(M,6,3,0,90)"),
             QStringLiteral("N(-5,-5)"), QStringLiteral("A(-2,-5)"), QStringLiteral("B(-5,-1)"),
             QStringLiteral("BOG(N,A,B)")});
    // For the ellipse, 45 degrees is the parameter and not the direction: the point (6 cos 45, 3
    // sin 45) is about (4.24, 2.12), which lies at about 27 degrees as seen from the centre.
    const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
    expectSamples(rig, {{6 * c, 3 * s, true, "the ellipse at its parameter 45 degrees"},
                        {-6, 0, false, "not at 180 degrees"},
                        {0, -3, false, "nor at 270"},
                        {-5 + 3 * c, -5 + 3 * s, true, "BOG from A's direction towards B's"},
                        {-5 - 3 * c, -5 - 3 * s, false, "not the other way round"}});
}

// Three curves share one picture, so the samples are placed where they can be told apart. The
// hyperbola at x = 4 has the height 1/2 * sqrt(16 - 4) = sqrt(3); the parabola passes through
// (2,2) and (8,-4), since 4 = 2 * 2 and 16 = 2 * 8.
TEST(ConicPictures, ConicsPassThroughTheirVertices) {
    PictureRig rig;
    rig.run({QStringLiteral("ELL(4,2)"), QStringLiteral("HYP(2,1)"), QStringLiteral("PAR(1)")});
    expectSamples(rig, {{4, 0, true, "ellipse vertex"},
                        {0, 2, true, "ellipse co-vertex"},
                        {0, -2, true, "ellipse co-vertex below"},
                        {-2, 0, true, "hyperbola, left vertex"},
                        {4, std::sqrt(3.0), true, "hyperbola at x = 4"},
                        {-4, -std::sqrt(3.0), true, "hyperbola, left branch below"},
                        {2, 2, true, "parabola y^2 = 2x"},
                        {8, -4, true, "parabola below"},
                        {1, 0.3, false, "between the curves"}});
    EXPECT_EQ(rig.area.image1, rig.surface().showGraphic());
}

// With a = 0.0001 the slope is about 10000, so a branch reaches the border y = 10 at x of about
// 0.001, far less than the 0.036 units of one pixel. The visible curve is therefore a vertical
// line through the centre, and the run must also finish in reasonable time.
TEST(ConicPictures, AHyperbolaWithItsVertexAtTheCentreIsDrawnAndEnds) {
    for (const char* line : {"HYP(0.0001,1)", "HYP(0.00001,1)"}) {
        PictureRig rig;
        rig.run({QString::fromLatin1(line)});
        // Nearly vertical branches through the centre: y = 1/a sqrt(x^2 - a^2).
        expectSamples(rig, {{0, 5, true, "steep branch above"},
                            {0, -5, true, "steep branch below"},
                            {3, 1, false, "right of the branches"},
                            {-3, -1, false, "left of them"}});
    }
}

// At x = -9 the height differs from 1 by about 4e-9, so the visible part looks like the two lines
// y = 1 and y = -1. Coarse steps must still join into an unbroken line there.
TEST(ConicPictures, AnEllipseFarWiderThanThePictureShowsItsFlatTopAndBottom) {
    PictureRig rig;
    rig.run({QStringLiteral("ELL(100000,1)")});
    expectSamples(rig, {{0, 1, true, "flat top"}, {-9, -1, true, "flat bottom"}, {0, 2, false, "above it"}});
}

// Four vertices at radius 4 lie on the axes, starting at (4,0), and the samples are midpoints of
// edges. The edge from (0,-4) back to (4,0) is the one that is lost if the outline is not closed.
TEST(ConicPictures, RegularPolygonJoinsItsVertices) {
    PictureRig rig;
    rig.run({QStringLiteral("RVE(4,4)")});
    expectSamples(rig, {{2, 2, true, "edge from (4,0) to (0,4)"},
                        {-2, -2, true, "edge from (-4,0) to (0,-4)"},
                        {2, -2, true, "the last edge back to (4,0)"},
                        {0, 0, false, "the inside"}});
}

TEST(ConicPictures, TheIncircleDemonstrationDrawsTriangleIncircleAndRadius) {
    PictureRig rig;
    // The answers are used in order: three points, OK for the first pause and ESC for the second.
    // ESC ends the run before goto(start) repeats the script, for which no answers are left. The
    // points equal those the script sets itself.
    rig.dialogs.setAnswers({QStringLiteral("-2,-2"), QStringLiteral("8,3"), QStringLiteral("2,8"),
                            QStringLiteral("OK"), QStringLiteral("ESC")});
    rig.run({QStringLiteral("begin"),
             QStringLiteral("_start"),
             QStringLiteral("clr(0)"),
             QStringLiteral("compress"),
             QStringLiteral("A(-2,-2)"),
             QStringLiteral("B(8,3)"),
             QStringLiteral("C(2,8)"),
             QStringLiteral("kor(10,2)"),
             QStringLiteral("txv(2,Inkreis von Dreiecken ABC)"),
             QStringLiteral("input2(A)"),
             QStringLiteral("input2(B)"),
             QStringLiteral("input2(C)"),
             QStringLiteral("lin(A,B,C,A)"),
             QStringLiteral("pause(Weiter)"),
             QStringLiteral("kri(A,B,C)"),
             QStringLiteral("lot(I,A,B)"),
             QStringLiteral("pen(3,2)"),
             QStringLiteral("lin(I,S)"),
             QStringLiteral("txv(25,Inkreis [I], r = <r>)"),
             QStringLiteral("pause(Wiederholen oder Beenden mit \"Esc\")"),
             QStringLiteral("goto(start)")});
    const QStringList text = rig.area.richEdit1.lines();
    EXPECT_TRUE(text.contains(QStringLiteral("    = I(3.12,3.57)")));
    EXPECT_TRUE(text.contains(QStringLiteral("    r = 2.69")));
    EXPECT_TRUE(text.contains(QStringLiteral("    = S(4.32,1.16)")));

    // Looks for one given colour instead of mere ink, because the red radius must be told from the
    // black triangle and circle.
    const auto colourNear = [&](double x, double y, QRgb colour) {
        const QPoint p = rig.surface().worldToPixel(x, y);
        return drawingtest::countColour(rig.area.image1, QRect(p - QPoint(1, 1), QSize(3, 3)), colour) > 0;
    };
    // These are the two-decimal values from the text. Their rounding error of at most 0.005 is
    // small against a pixel of about 0.036 units, so the 3 by 3 square still meets the line.
    const double ix = 3.12, iy = 3.57, r = 2.69;
    // The three side samples are the midpoints of AB, BC and CA, for example ((-2 + 8) / 2, (-2 +
    // 3) / 2) = (3, 0.5).
    EXPECT_TRUE(colourNear(3, 0.5, drawingtest::kBlack)) << "side AB";
    EXPECT_TRUE(colourNear(5, 5.5, drawingtest::kBlack)) << "side BC";
    EXPECT_TRUE(colourNear(0, 3, drawingtest::kBlack)) << "side CA";
    EXPECT_TRUE(colourNear(ix, iy + r, drawingtest::kBlack)) << "the incircle at its top";
    EXPECT_TRUE(colourNear(ix - r, iy, drawingtest::kBlack)) << "the incircle at its left";
    EXPECT_TRUE(colourNear((ix + 4.32) / 2, (iy + 1.16) / 2, drawingtest::kRed))
        << "the red radius from I to S";
}
