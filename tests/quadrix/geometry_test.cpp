// Plane geometry: the computations where rounding or a zero divisor matters,
// the exact result lines in step mode (as F1 leaves them), the refusals of
// step mode, and the drawing of lines, polylines, rectangles and UMS.

#include "../drawing/picturerig.h"
#include "commandrig.h"

#include "numbers/arithmetic.h"
#include "quadrix/commands/planegeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using drawingtest::PictureRig;
using quadrix::geometry::Point;

namespace {

const QString kError = QStringLiteral(" Auswertungsfehler ! ");

// Writes plane points straight into the state, so a test starts from known coordinates without
// running assignment lines whose text would join the lines it compares.
void setPoints(quadrix::QuadrixState& state, std::initializer_list<std::pair<char, Point>> points) {
    for (const auto& [letter, p] : points)
        state.points.setPlane(QChar::fromLatin1(letter), p);
}

} // namespace

TEST(GeometryComputations, CollinearRaysStillHaveAnAngle) {
    // (0.1, 0.6) against itself gives a cosine just above 1 before it is clamped.
    const Point a{0.1, 0.6}, b{0, 0};
    // acos of a value above 1 is NaN, and NaN equals nothing, so this exact comparison fails if
    // the clamp is lost.
    EXPECT_EQ(quadrix::geometry::angleAtVertex(a, b, a), 0.0);
    // The order of the arguments counts: with the first and third points equal the area is 0,
    // while equal second and third points raise a fault in the next test.
    EXPECT_EQ(quadrix::geometry::triangleArea(a, b, a), 0.0);
    EXPECT_DOUBLE_EQ(quadrix::geometry::angleAtVertex({1, 0}, b, {-3, 0}), 180.0);
}

TEST(GeometryComputations, CoincidentPointsAreAnArithmeticFault) {
    using quadrix::ArithmeticFault;
    // p and q are 5 apart (3 across, 4 up), so a fault below can come only from the point that is
    // passed twice.
    const Point p{1, 2}, q{4, 6};
    EXPECT_THROW(quadrix::geometry::angleAtVertex(p, p, q), ArithmeticFault);
    EXPECT_THROW(quadrix::geometry::triangleArea(q, p, p), ArithmeticFault);
    EXPECT_THROW(quadrix::geometry::pointAtDistance(p, p, 1), ArithmeticFault);
    EXPECT_THROW(quadrix::geometry::angleBisector(p, q, q), ArithmeticFault);
    EXPECT_THROW(quadrix::geometry::incircle(p, q, q), ArithmeticFault);
    // A slope angle of no way is 0, not a fault.
    EXPECT_EQ(quadrix::geometry::slopeAngle(p, p), 0.0);
}

// Three points take the letters A to C, so index 0 is D and index 2 is F. The closed list has four
// entries, but its last repeats the first and takes no letter: index 0 is still D, and index 3
// reaches G.
TEST(GeometryComputations, PolylineImagesAreNamedFromTheirLength) {
    const std::vector<Point> open{{0, 0}, {1, 0}, {1, 1}};
    const std::vector<Point> closed{{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    EXPECT_EQ(quadrix::geometry::imageName(open, 0), QChar(u'D'));
    EXPECT_EQ(quadrix::geometry::imageName(open, 2), QChar(u'F'));
    EXPECT_EQ(quadrix::geometry::imageName(closed, 0), QChar(u'D'));
    EXPECT_EQ(quadrix::geometry::imageName(closed, 3), QChar(u'G'));
}

namespace {

struct LineCase {
    const char* line;
    QStringList results;
    const char* why;
};

} // namespace

TEST(GeometryResultLines, StepModeWritesEachFormInItsOrder) {
    // For A(-2,1) and B(7,5) the slope is 4/9 = 0.44 and d = 1 + 2 * 4/9 = 1.89. The perpendicular
    // through C(2,8) has slope -9/4 and d = 8 + 4.5 = 12.50; it meets AB at x = 10.61 / 2.69 =
    // 3.94, and z is the distance from C to that foot, 4.77. Vertical rows give x instead of the y
    // equation and write 10000000000 for both k and d.
    const LineCase cases[] = {
        {"GER(A,B)", {"    y = 0.44 * x + 1.89", "    k = 0.44", "    d = 1.89"}, "the line through A and B"},
        {"GER(G,H)",
         {"    y = 0.50 * x + -2.00", "    k = 0.50", "    d = -2.00"},
         "a negative d after \"+ \""},
        {"GER(D,E)",
         {"    x = 3.00", "    k = 10000000000", "    d = 10000000000"},
         "a vertical line has no slope"},
        {"LOT(C,A,B)",
         {"    y = -2.25 * x + 12.50", "    k = -2.25", "    d = 12.50", "    = S(3.94,3.64)",
          "    z = 4.77"},
         "the perpendicular from C onto AB and its foot"},
        {"LOT(C,P,Q)",
         {"    x = 2.00", "    k = 10000000000", "    d = 10000000000", "    = S(2.00,0.00)", "    z = 8.00"},
         "onto a horizontal line the perpendicular is vertical"},
        {"GWG(P,Q,45)",
         {"    y = 1.00 * X + 0.00", "    k = 1.00", "    d = 0.00"},
         "GWG writes a capital X"},
        {"GWG(P,Q,90)",
         {"    X = 0.00", "    k = 10000000000", "    d = 10000000000"},
         "90 degrees to a horizontal line: the vertical form with X"},
        {"SSM(P,R)",
         {"    y = 0.00 * x + 2.00", "    k = 0.00", "    d = 2.00", "    = Z(0.00,2.00)"},
         "the bisector of a vertical segment crosses it at its midpoint"},
        {"SSM(P,Q)",
         {"    x = 2.00", "    k = 10000000000", "    d = 10000000000", "    = Z(2.00,0.00)"},
         "the bisector of a horizontal segment is vertical"},
        {"SYM(Q,P,R)",
         {"    y = 1.00 * x + 0.00", "    k = 1.00", "    d = 0.00"},
         "the bisector of a right angle"},
        {"SYM(K,P,N)",
         {"    x = 0.00", "    k = 10000000000", "    d = 10000000000"},
         "rays to (1,1) and (-1,1): a vertical bisector"},
        {"KXY(C)", {"    x = 2.00", "    y = 8.00"}, "the coordinates of C"},
    };
    for (const LineCase& c : cases) {
        PictureRig rig;
        setPoints(rig.state, {{'A', {-2, 1}},
                              {'B', {7, 5}},
                              {'C', {2, 8}},
                              {'D', {3, -1}},
                              {'E', {3, 4}},
                              {'G', {0, -2}},
                              {'H', {4, 0}},
                              {'P', {0, 0}},
                              {'Q', {4, 0}},
                              {'R', {0, 4}},
                              {'K', {1, 1}},
                              {'N', {-1, 1}}});
        rig.step(QString::fromLatin1(c.line));
        EXPECT_EQ(rig.area.richEdit1.lines(), QStringList{QString::fromLatin1(c.line)} + c.results) << c.why;
        EXPECT_TRUE(rig.dialogs.messages().isEmpty()) << c.why;
    }
}

TEST(GeometryResultLines, StepModeRefusalsAndFaults) {
    // A row fails in exactly one of two ways. LNG(A) shows the message and leaves scriptErrorFlag
    // clear, while WIN(A,A,B), whose ray from A to A has length 0, sets the flag and shows
    // nothing. The last two checks of the loop reject a row that does both or neither.
    struct Row {
        const char* line;
        bool message; // " Auswertungsfehler ! " shown; otherwise the flag is set silently
        const char* why;
    } rows[] = {
        {"GWG(A,B,0)", true, "an angle of 0 to AB gives no new line"},
        {"LNG(A)", true, "one point is not a length"},
        {"WIN(A,B,C,D)", true, "four points are no angle"},
        {"LIN(A,B,3)", true, "an odd count of values"},
        {"KXY(A,B)", true, "one point only"},
        {"WIN(A,A,B)", false, "coincident points: a division by zero"},
        {"STP(A,A,2)", false, "no direction from A to A"},
        {"SYM(B,A,A)", false, "no ray from A to A"},
    };
    for (const Row& r : rows) {
        commandtest::CommandRig rig;
        setPoints(rig.state, {{'A', {1, 1}}, {'B', {4, 5}}, {'C', {0, 3}}, {'D', {2, 2}}});
        const QStringList text = rig.run(QString::fromLatin1(r.line), false);
        EXPECT_EQ(text, QStringList{QString::fromLatin1(r.line)}) << r.why << ": no result lines";
        EXPECT_EQ(rig.dialogs.messages(), r.message ? QStringList{kError} : QStringList{}) << r.why;
        EXPECT_EQ(rig.state.scriptErrorFlag, !r.message) << r.why;
    }
}

TEST(GeometryPolyline, MappingsNeedANewLinEachTime) {
    // One rig serves the whole test, because each step depends on the polyline state that the line
    // before it left.
    commandtest::CommandRig rig;
    setPoints(rig.state, {{'A', {0, 0}}, {'B', {2, 0}}});
    EXPECT_EQ(rig.run(QStringLiteral("NSC(1,1)"), true), QStringList{QStringLiteral("NSC(1,1)")})
        << "no polyline yet: nothing, and no error";
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    rig.run(QStringLiteral("LIN(A,B)"), true);
    EXPECT_TRUE(rig.state.polyline.available);
    // Stretching by 2 from A(0,0) leaves A where it is and takes B(2,0) to (4,0). The text holds
    // only this line and its results, not the LIN before it.
    EXPECT_EQ(rig.run(QStringLiteral("NST(A,2)"), true),
              (QStringList{QStringLiteral("NST(A,2)"), QStringLiteral("    = C(0.00,0.00)"),
                           QStringLiteral("    = D(4.00,0.00)")}))
        << "two open points: the images are named from C on";
    // A mapping uses up the polyline: `available` goes false although the points remain, so a
    // stored count is no sign that another mapping may run.
    EXPECT_FALSE(rig.state.polyline.available);
    EXPECT_EQ(rig.state.polyline.points.size(), 2u) << "the points stay stored";
    EXPECT_EQ(rig.run(QStringLiteral("NSP(A,B)"), true), QStringList{QStringLiteral("NSP(A,B)")});
}

// ---- drawing ----

namespace {

// Whether a pixel within `radius` of `p` is not white.
bool inkNear(const QImage& image, QPoint p, int radius = 1) {
    // Counts the white pixels of the square; fewer than its area means ink. At radius 1 that is 9
    // pixels, so 8 white ones already give true. A larger radius loosens an EXPECT_TRUE but
    // tightens an EXPECT_FALSE, where the whole square must be white.
    return drawingtest::countColour(image,
                                    QRect(p - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1)),
                                    drawingtest::kWhite) < (2 * radius + 1) * (2 * radius + 1);
}

QPoint pixelOf(PictureRig& rig, double x, double y) {
    return rig.surface().worldToPixel(x, y);
}

} // namespace

TEST(GeometryDrawing, LinesRunThroughTheirPointsAcrossThePicture) {
    PictureRig rig;
    rig.run({QStringLiteral("A(-2,1)"), QStringLiteral("B(7,5)"), QStringLiteral("GER(A,B)"),
             QStringLiteral("D(3,-1)"), QStringLiteral("E(3,4)"), QStringLiteral("GER(D,E)")});
    const QImage& picture = rig.area.image1;
    // y = 0.44 x + 1.89 far from the marks, at both ends of the picture.
    for (double x : {-9.0, 1.0, 9.0})
        EXPECT_TRUE(inkNear(picture, pixelOf(rig, x, 0.44 * x + 1.89))) << "sloped line at x = " << x;
    EXPECT_FALSE(inkNear(picture, pixelOf(rig, 1.0, -3.0), 2)) << "away from every line";
    // Radius 0 asks for ink on the very pixel that x = 3 maps to. The heights keep away from D at
    // -1 and E at 4, whose marks could pass for the line.
    for (double y : {-9.5, -5.0, 8.0, 9.5})
        EXPECT_TRUE(inkNear(picture, pixelOf(rig, 3, y), 0)) << "vertical x = 3 at y = " << y;
}

TEST(GeometryDrawing, GwgDrawsItsLineAsOneSegmentWithoutThePlotterFrame) {
    PictureRig rig;
    setPoints(rig.state, {{'P', {0, 0}}, {'Q', {4, 0}}});
    rig.step(QStringLiteral("GWG(P,Q,45)"));
    const QImage& picture = rig.area.image1;
    for (double x : {-8.0, 3.0, 8.0})
        EXPECT_TRUE(inkNear(picture, pixelOf(rig, x, x))) << "y = x at x = " << x;
    // pixel() returns alpha in the top byte, so the mask drops it before the comparison. The probe
    // sits one pixel in from the left edge, at half height.
    EXPECT_EQ(picture.pixel(1, rig.side() / 2) & 0xffffff, drawingtest::kWhite) << "no blue frame";
}

TEST(GeometryDrawing, LinClosesATriangleAndRecOutlinesItsBox) {
    PictureRig rig;
    rig.run({QStringLiteral("A(-6,-4)"), QStringLiteral("B(6,-4)"), QStringLiteral("C(0,6)"),
             QStringLiteral("LIN(A,B,C,A)"), QStringLiteral("U(-8,-8)"), QStringLiteral("V(-4,-6)"),
             QStringLiteral("REC(U,V)")});
    const QImage& picture = rig.area.image1;
    // The three probes are the midpoints of the sides. (-3,1) lies between C(0,6) and A(-6,-4), so
    // it has ink only if the repeated A closes the figure.
    EXPECT_TRUE(inkNear(picture, pixelOf(rig, 0, -4)));
    EXPECT_TRUE(inkNear(picture, pixelOf(rig, 3, 1)));
    EXPECT_TRUE(inkNear(picture, pixelOf(rig, -3, 1)));
    EXPECT_FALSE(inkNear(picture, pixelOf(rig, 0, 0), 3)) << "inside stays white";
    // U and V are opposite corners of a box from -8 to -4 across and -8 to -6 up; these two probes
    // are the middles of its lower and upper edges.
    EXPECT_TRUE(inkNear(picture, pixelOf(rig, -6, -8)));
    EXPECT_TRUE(inkNear(picture, pixelOf(rig, -6, -6)));
    EXPECT_FALSE(inkNear(picture, pixelOf(rig, -6, -7), 2)) << "the transparent brush leaves the box open";
    EXPECT_EQ(rig.area.image1, rig.surface().showGraphic()) << "the show's copy gets the same drawing";
}

TEST(GeometryDrawing, UmsPaintsOverTheOldMarkAndMarksTheNewName) {
    PictureRig renamed;
    // The point and its mark are set up separately: setPlane gives UMS the coordinates to hand on,
    // and markPoint puts the S on the picture that it has to paint over.
    renamed.state.points.setPlane(u'S', {2.5, 1.5});
    const QPoint pixel = pixelOf(renamed, 2.5, 1.5);
    renamed.surface().markPoint(pixel, QStringLiteral("S"));
    renamed.step(QStringLiteral("UMS(F,S)"));
    EXPECT_EQ(renamed.area.richEdit1.lines(),
              (QStringList{QStringLiteral("UMS(F,S)"), QStringLiteral("    = F(2.50,1.50)")}));
    EXPECT_DOUBLE_EQ(renamed.state.points.plane(u'F').x, 2.5);

    // The reference picture has an F at the same pixel, where no S ever stood. Remains of the S,
    // or an F placed one pixel off, show up as differing pixels.
    PictureRig markedOnly;
    markedOnly.surface().markPoint(pixel, QStringLiteral("F"));
    // Labels are whole pixels of the point colour, so the white S goes without a grey fringe.
    int differing = 0;
    for (int y = 0; y < renamed.side(); ++y)
        for (int x = 0; x < renamed.side(); ++x)
            if (renamed.at(x, y) != markedOnly.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "S leaves no trace; F stands in its place";
}
