// The vector commands: the integer reduction, the equation texts, the term
// evaluator of VEK with every term form, and the command lines in the plane
// and in space, in step mode and as in a script (counts, zero lengths, the
// degenerate lines and planes, the formula texts).

#include "commandrig.h"

#include "quadrix/commands/termtext.h"
#include "quadrix/commands/vectorterm.h"

#include <gtest/gtest.h>

using commandtest::CommandRig;
using quadrix::vectormath::Vector;

namespace {
// The blanks at both ends belong to the text, since messages are compared as whole strings.
const QString kError = QStringLiteral(" Auswertungsfehler ! ");
}

// The sign of the divisor follows from the order of the remainders. For 4 and -6: 4 % -6 = 4, -6 %
// 4 = -2, 4 % -2 = 0, so the divisor is -2 and the result -2, 3. The row with 3e9 has the common
// divisor 3 and still stays as it is, because one number outside the int range stops the reduction
// of the whole list.
TEST(VectorIntegerReduction, DividesWholeNumbersByTheirSignedDivisor) {
    struct Row {
        std::vector<double> numbers, reduced;
        const char* why;
    } rows[] = {
        {{-3, 6, -3}, {1, -2, 1}, "the divisor is -3: every sign flips"},
        {{2, 4, 6}, {1, 2, 3}, "a plain common divisor"},
        {{4, -6}, {-2, 3}, "Euclid with sign-of-dividend remainders gives -2"},
        {{-2, 0, 4}, {1, 0, -2}, "zeros keep the divisor"},
        {{0, 0, 5}, {0, 0, 1}, "leading zeros"},
        {{7, 5}, {7, 5}, "coprime numbers stay"},
        {{0, 0, 0}, {0, 0, 0}, "all 0: no divisor, nothing is divided"},
        {{1.5, 3, 6}, {1.5, 3, 6}, "a fraction: no reduction"},
        {{3e9, 6, 9}, {3e9, 6, 9}, "beyond the 32-bit range: no reduction"},
    };
    // The numbers are compared exactly. A zero divided by a negative divisor may become -0.0,
    // which still equals 0 here.
    for (const Row& r : rows)
        EXPECT_EQ(quadrix::vectormath::integerReduction(r.numbers), r.reduced) << r.why;
}

// The last argument is the number of decimals and the one before it the right-hand side. Negative
// coefficients keep the plus sign in front, as in "+ -2.0 * y", and terms with a zero coefficient
// are written out too.
TEST(VectorEquations, TwoBlanksAroundTheEqualsSign) {
    EXPECT_EQ(quadrix::vectormath::lineEquation(1, 2, 3, 2), QStringLiteral("1.00 * x + 2.00 * y  =  3.00"));
    EXPECT_EQ(quadrix::vectormath::planeEquation(1, -2, 0, 4.5, 1),
              QStringLiteral("1.0 * x + -2.0 * y + 0.0 * z  =  4.5"));
}

namespace {

// One VEK term with its outcome. The text in why is printed on failure, since the term alone does
// not tell which rule it stands for.
struct TermCase {
    bool space;
    double a; // the variable a, which decides which side of "*" is the factor
    const char* term;
    bool ok;
    // Compared only when ok is true; in the plane z is expected to be 0.
    Vector value;
    const char* why;
};

// Worked example for the weak "#": in A+B#A the sum comes first, (5,7,9), and its product with
// (1,2,3) is (7*3 - 9*2, 9*1 - 5*3, 5*2 - 7*1) = (3,-6,3). If "#" bound more tightly, the result
// would be A + (B#A) = (4,-4,6).
class VectorTerms : public ::testing::TestWithParam<TermCase> {};

TEST_P(VectorTerms, EvaluateInThePlaneOrInSpace) {
    const TermCase& c = GetParam();
    quadrix::PointTable points;
    // The same letters stand in both tables, and B differs in y, 6 in the plane and 5 in space, so
    // a term that reads the wrong table gives a visibly different sum.
    points.setPlane(u'A', {1, 2});
    points.setPlane(u'B', {4, 6});
    points.setSpace(u'A', {1, 2, 3});
    points.setSpace(u'B', {4, 5, 6});
    expression::VariableTable variables;
    // The value matters for "2*A": with a = 0 the result is (2,4), while with a = 1 the same term
    // is refused.
    variables.set('a', c.a);
    Vector v;
    // The evaluator is given the prepared form of the term, not the text as typed, so the two
    // calls are tested as a pair.
    const QString prepared = quadrix::terms::prepareTerm(QString::fromLatin1(c.term));
    bool ok = false;
    // A term can fail in two ways, by returning false or by throwing. Both count as not ok, so a
    // row does not say which of them happens.
    try {
        ok = quadrix::vectormath::evaluateVectorTerm(prepared, points, variables, c.space, v);
    } catch (const std::exception&) {
        ok = false;
    }
    // A wrong outcome ends the case here, before v is looked at; v has no agreed content after a
    // failure.
    ASSERT_EQ(ok, c.ok) << c.why;
    if (!ok) return;
    // These checks allow for a few units in the last place, so tiny rounding differences in a
    // product or multiple do not fail a case.
    EXPECT_DOUBLE_EQ(v.x, c.value.x) << c.why;
    EXPECT_DOUBLE_EQ(v.y, c.value.y) << c.why;
    EXPECT_DOUBLE_EQ(v.z, c.value.z) << c.why;
}

// Plane A(1,2), B(4,6); space A(1,2,3), B(4,5,6).
INSTANTIATE_TEST_SUITE_P(
    VekForms, VectorTerms,
    ::testing::Values(
        TermCase{false, 0, "A", true, {1, 2, 0}, "a letter is its point's vector"},
        TermCase{true, 0, "A", true, {1, 2, 3}, "from the space table in SpaceMode"},
        TermCase{false, 0, "A+B", true, {5, 8, 0}, "sum"},
        TermCase{false, 0, "A-B-A", true, {-4, -6, 0}, "differences group from the left"},
        TermCase{false, 0, "A-B+B", true, {1, 2, 0}, "a sum split first"},
        TermCase{false, 0, "A+B*(1/2)", true, {3, 5, 0}, "vector * real"},
        TermCase{false, 0, "A*2", true, {2, 4, 0}, "the right side is the factor"},
        TermCase{false, 0, "2*A", true, {2, 4, 0}, "real * vector while the variable a is 0"},
        TermCase{false, 1, "2*A", false, {}, "with a = 1 the right side is the factor and 2 no vector"},
        TermCase{false, 0, "A*(1/2)*2", true, {1, 2, 0}, "factors one after the other"},
        TermCase{false, 0, "-A", true, {-1, -2, 0}, "a leading minus is a factor -1"},
        TermCase{false, 0, "B-(-A)", true, {5, 8, 0}, "a sign after ("},
        TermCase{false, 0, "((A))", true, {1, 2, 0}, "parentheses"},
        TermCase{true, 0, "A#B", true, {-3, 6, -3}, "the vector product"},
        TermCase{true, 0, "A+B#A", true, {3, -6, 3}, "# is weaker than +: (A+B)#A"},
        TermCase{true, 0, "A#B#A", true, {24, 6, -12}, "vector products group from the left"},
        TermCase{true, 0, "(A#B)*2", true, {-6, 12, -6}, "a product in a multiple"},
        TermCase{false, 0, "A#B", false, {}, "no vector product in the plane"},
        TermCase{false, 0, "A-A", true, {0, 0, 0}, "a zero vector without * is fine"},
        TermCase{false, 0, "A*0", false, {}, "a multiple that gives the zero vector"},
        TermCase{false, 0, "A*2+B*C1", false, {}, "in the plane the last factor read must be a formula"},
        TermCase{false, 0, "2", false, {}, "a number is no vector"},
        TermCase{false, 0, "AB", false, {}, "a name of two letters"},
        TermCase{false, 0, "A+", false, {}, "an empty part"}, TermCase{false, 0, "", false, {}, "no term"},
        TermCase{false, 0, "(A", false, {}, "an unclosed parenthesis"},
        TermCase{false, 0, "A*1E300*1E300", false, {}, "an overflow"}));

// One command line with everything it may leave behind. Message and flag are separate fields
// because neither follows from the other: VSU(A,1,2,3) gives only the message in step mode and
// only the flag in a script, the bad VEK term in step mode gives both, and VOL in the plane gives
// neither.
struct LineCase {
    bool script;
    bool space; // SpaceMode
    const char* line;
    // An empty list means that the command must not add a single line, which is also how refused
    // input is checked.
    QStringList results; // the lines below the command afterwards
    bool errorMessage;   // " Auswertungsfehler ! " shown
    bool flag;           // ScriptErrorFlag afterwards
    const char* why;
};

class VectorLines : public ::testing::TestWithParam<LineCase> {};

// The points and the variable n are set up afresh for each row, so a row may rely on them but not
// on results of another row.
TEST_P(VectorLines, WriteTheirResultsOrReport) {
    const LineCase& c = GetParam();
    CommandRig rig;
    quadrix::PointTable& p = rig.state.points;
    p.setPlane(u'A', {1, 2});
    p.setPlane(u'B', {4, 6});
    p.setSpace(u'A', {1, 2, 3});
    p.setSpace(u'B', {4, 5, 6});
    p.setSpace(u'C', {1, 2, 7}); // above A: AC is parallel to the z axis
    // D is A + 2 * (3,3,3), so the differences AB and AD are parallel, their vector product is
    // zero, and VEG(A,B,D) finds no plane.
    p.setSpace(u'D', {7, 8, 9}); // on the line AB
    // F, G and H are the unit vectors of the axes: their triple product is 1, swapping F and G
    // makes it -1, and the plane through them is x + y + z = 1.
    p.setSpace(u'F', {1, 0, 0});
    p.setSpace(u'G', {0, 1, 0});
    p.setSpace(u'H', {0, 0, 1});
    // Used by VFA(A,n), which has to give 2 * (1,2,3) = (2,4,6).
    rig.variables.set('n', 2);
    rig.state.spaceMode = c.space;
    const QStringList text = rig.run(QString::fromUtf8(c.line), c.script);
    // The first line of the returned text is the command itself, so the comparison starts after
    // it. Leading blanks count, and they differ between result lines: some begin with four, others
    // with five.
    EXPECT_EQ(text.mid(1), c.results) << c.why;
    // Comparing the whole list also catches a message that is shown twice.
    EXPECT_EQ(rig.dialogs.messages(), c.errorMessage ? QStringList{kError} : QStringList{}) << c.why;
    EXPECT_EQ(rig.state.scriptErrorFlag, c.flag) << c.why;
}

// Some numbers behind the rows: VSK(A,B) is 1*4 + 2*6 = 16, VLE(A) in space is the root of 14,
// about 3.74, and VFL(A,B) is the absolute value of 1*6 - 2*4, which is 2. For VNV(A) in space, P
// = (2,-1,0) is perpendicular to A, and Q = (3,6,-5) is the vector product of A and P, so it is
// perpendicular to both.
INSTANTIATE_TEST_SUITE_P(
    SingleOperations, VectorLines,
    ::testing::Values(
        LineCase{false, false, "VSU(A,B)", {"    = Z(5.00,8.00)"}, false, false, "plane sum"},
        LineCase{false, true, "VSU(A,B)", {"    = Z(5.00,7.00,9.00)"}, false, false, "space sum"},
        LineCase{false,
                 false,
                 "VSU(1,2,3,4,5,6)",
                 {"    = Z(5.00,7.00,9.00)"},
                 false,
                 false,
                 "the count, not SpaceMode, picks the dimension"},
        LineCase{false, false, "VSU(A,1,2,3)", {}, true, false, "five values: neither dimension"},
        LineCase{true, false, "VSU(A,1,2,3)", {}, false, true, "neither dimension in a script too"},
        LineCase{false, false, "VDI(B,A)", {"    = Z(3.00,4.00)"}, false, false, "difference"},
        LineCase{false, false, "VFA(A,1/2)", {"    = Z(0.50,1.00)"}, false, false, "the factor is a formula"},
        LineCase{false, true, "VFA(A,n)", {"    = Z(2.00,4.00,6.00)"}, false, false, "and reads variables"},
        LineCase{false, false, "VFA(A)", {}, true, false, "the factor missing"},
        LineCase{true, false, "VFA(A,2+)", {}, false, true, "a factor that is no formula"},
        LineCase{false,
                 true,
                 "VPR(A,A)",
                 {"    = Z(0.00,0.00,0.00)", "    = P(0.00,0.00,0.00)"},
                 false,
                 false,
                 "parallel vectors: the reduction has no divisor"},
        LineCase{false, false, "VPR(A,B)", {}, true, false, "plane points give four values"},
        LineCase{false, false, "VSK(A,B)", {"    z = 16.00"}, false, false, "plane scalar product"},
        LineCase{false, false, "VLE(3,4)", {"    z = 5.00"}, false, false, "length"},
        LineCase{false, true, "VLE(A)", {"    z = 3.74"}, false, false, "space length"},
        LineCase{false, false, "VWI(1,0,0,1)", {"    z = 90.00"}, false, false, "angle"},
        LineCase{false, false, "VWI(A,0,0)", {"    z = 0.00"}, false, false, "a zero vector gives 0"},
        LineCase{false,
                 false,
                 "VWI(-8.1,-9.4,-8.1,-9.4)",
                 {"    z = 0.00"},
                 false,
                 false,
                 "a cosine rounded above 1 is still the angle 0"},
        LineCase{false, false, "VFL(A,B)", {"    z = 2.00"}, false, false, "parallelogram area"},
        LineCase{false, false, "VFL(A,0,0)", {"    z = 0.00"}, false, false, "zero area"},
        LineCase{false, true, "VOL(F,G,H)", {"    z = 1.00"}, false, false, "triple product"},
        LineCase{false, true, "VOL(G,F,H)", {"    z = -1.00"}, false, false, "signed"},
        LineCase{false, false, "VOL(F,G,H)", {}, false, false, "nothing at all in the plane"},
        LineCase{false, true, "VOL(F,G)", {}, true, false, "six values"},
        LineCase{false, false, "VEV(3,4)", {"    = Z(0.60,0.80)"}, false, false, "unit vector"},
        LineCase{
            false, true, "VEV(0,0,0)", {"    = Z(0.00,0.00,0.00)"}, false, false, "the zero vector stays"},
        LineCase{false, false, "VNV(A)", {"    = Z(2.00,-1.00)"}, false, false, "plane normal"},
        LineCase{false, false, "VNV(0,5)", {"    = Z(5.00,0.00)"}, false, false, "no -0.00"},
        LineCase{false,
                 true,
                 "VNV(A)",
                 {"    = P(2.00,-1.00,0.00)", "    = Q(3.00,6.00,-5.00)"},
                 false,
                 false,
                 "two space normals"},
        LineCase{false, false, "VEK(A+B*(1/2))", {"    = Z(3.00,5.00)"}, false, false, "a vector term"},
        LineCase{false, true, "VEK(A#B)", {"    = Z(-3.00,6.00,-3.00)"}, false, false, "in space"},
        LineCase{false, false, "VEK(A+)", {}, true, true, "a bad term in step mode"},
        LineCase{true, false, "VEK(AB)", {}, false, true, "a bad term in a script"}));

// VNG takes a point and a normal: for (1,1) and (2,4) the constant is 2*1 + 4*1 = 6, and 2, 4, 6
// are reduced together to 1, 2, 3. VNA takes a point, a point on the line or plane, and a normal
// whose length must not matter: (0,0,2) still gives the distance 5. Both planes of VGG(A,B)
// contain both points; for the second, 1 + 2 - 6 = -3 and 4 + 5 - 12 = -3.
INSTANTIATE_TEST_SUITE_P(
    LinesAndPlanes, VectorLines,
    ::testing::Values(
        LineCase{false,
                 false,
                 "VNA(0,0,0,2,0,1)",
                 {"    = Z(0.00,2.00)", "    z = 2.00"},
                 false,
                 false,
                 "foot and distance in the plane"},
        LineCase{false,
                 true,
                 "VNA(0,0,0,0,0,5,0,0,2)",
                 {"    = Z(0.00,0.00,5.00)", "    z = 5.00"},
                 false,
                 false,
                 "in space"},
        LineCase{false,
                 true,
                 "VNA(1,2,3,0,0,0,1,2,3)",
                 {"    = Z(0.00,0.00,0.00)", "    z = 3.74"},
                 false,
                 false,
                 "the foot on a plane through 0: no -0.00 from rounding"},
        LineCase{false, false, "VNA(0,0,0,2,0,0)", {}, true, false, "a zero normal is refused"},
        LineCase{true, false, "VNA(0,0,0,2,0,0)", {}, false, true, "in a script too"},
        LineCase{false, false, "VNA(A,B,1,2,3)", {}, true, false, "seven values: neither dimension"},
        LineCase{true, false, "VNA(A,B,1,2,3,4)", {}, false, true, "eight values in a script"},
        LineCase{false,
                 false,
                 "VNG(1,1,2,4)",
                 {"    1.00 * x + 2.00 * y  =  3.00", "    = Z(1.00,2.00)", "     z = 3.00"},
                 false,
                 false,
                 "2, 4 and 6 reduced to 1, 2 and 3"},
        LineCase{false,
                 false,
                 "VNG(0.5,0,1,1)",
                 {"    1.00 * x + 1.00 * y  =  0.50", "    = Z(1.00,1.00)", "     z = 0.50"},
                 false,
                 false,
                 "a fractional constant: no reduction"},
        LineCase{false,
                 true,
                 "VNG(A,0,0,2)",
                 {"    0.00 * x + 0.00 * y + 1.00 * z  =  3.00", "    = Z(0.00,0.00,1.00)", "     z = 3.00"},
                 false,
                 false,
                 "a plane in space"},
        LineCase{false, false, "VNG(A,0,0)", {}, true, false, "a zero normal gives no line"},
        LineCase{false,
                 true,
                 "VGG(A,B)",
                 {"     -1.00 * x + 1.00 * y + 0.00 * z  =  1.00", "    = P(-1.00,1.00,0.00)",
                  "     p = 1.00", "     1.00 * x + 1.00 * y + -2.00 * z  =  -3.00",
                  "    = Q(1.00,1.00,-2.00)", "     q = -3.00"},
                 false,
                 false,
                 "two planes through a line, each reduced"},
        LineCase{false,
                 true,
                 "VGG(A,C)",
                 {"     1.00 * x + 0.00 * y + 0.00 * z  =  1.00", "    = P(1.00,0.00,0.00)", "     p = 1.00",
                  "     0.00 * x + 1.00 * y + 0.00 * z  =  2.00", "    = Q(0.00,1.00,0.00)", "     q = 2.00"},
                 false,
                 false,
                 "a line parallel to the z axis: the planes x = 1 and y = 2"},
        LineCase{false, true, "VGG(A,A)", {}, true, false, "one point is no line"},
        LineCase{false, false, "VGG(A,B)", {}, false, false, "nothing at all in the plane"},
        LineCase{true,
                 true,
                 "VEG(F,G,H)",
                 {"     1.00 * x + 1.00 * y + 1.00 * z  =  1.00", "    = Z(1.00,1.00,1.00)", "     z = 1.00"},
                 false,
                 false,
                 "plane through three points"},
        LineCase{true, true, "VEG(A,B,D)", {}, false, true, "three points on one line"},
        LineCase{false, true, "VEG(F,G,H)", {}, true, false, "not a step-mode command"}));

} // namespace

// The step-mode call has to come first: after the script call funtex1 holds an equation, and the
// check that it is left alone would no longer start from a known text.
TEST(VectorFormulaTexts, EquationsGoToTheFormulaTextsOnlyDuringARun) {
    CommandRig rig;
    rig.state.spaceMode = true;
    rig.state.points.setSpace(u'A', {1, 2, 3});
    rig.state.points.setSpace(u'B', {4, 5, 6});
    // A text that no equation can equal, so any write in step mode would be noticed.
    rig.state.funtex1 = QStringLiteral("x");
    rig.run(QStringLiteral("VGG(A,B)"), false);
    EXPECT_EQ(rig.state.funtex1, QStringLiteral("x"));
    rig.run(QStringLiteral("VGG(A,B)"), true);
    // The stored equation lacks the leading blanks that the result line in the text has; otherwise
    // the two are the same.
    EXPECT_EQ(rig.state.funtex1, QStringLiteral("-1.00 * x + 1.00 * y + 0.00 * z  =  1.00"));
    EXPECT_EQ(rig.state.funtex2, QStringLiteral("1.00 * x + 1.00 * y + -2.00 * z  =  -3.00"));
    // VNG with four values is the plane form, so SpaceMode is switched off before it. Its equation
    // replaces the one that VGG left in funtex1.
    rig.state.spaceMode = false;
    rig.run(QStringLiteral("VNG(1,1,2,4)"), true);
    EXPECT_EQ(rig.state.funtex1, QStringLiteral("1.00 * x + 2.00 * y  =  3.00"));
}

// The lower-case letters in "a + b" stand for the points A and B here, giving (1+4, 2+6) = (5,8).
TEST(VectorFormulaTexts, VekReadsAFormulaTextWithoutChangingIt) {
    CommandRig rig;
    rig.state.points.setPlane(u'A', {1, 2});
    rig.state.points.setPlane(u'B', {4, 6});
    rig.state.funtex1 = QStringLiteral("a + b");
    const QStringList text = rig.run(QStringLiteral("VEK(funtex1)"), false);
    EXPECT_EQ(text.mid(1), QStringList{QStringLiteral("    = Z(5.00,8.00)")});
    // Blanks and lower case must still be there: whatever VEK does to prepare the term has to
    // happen on a copy, not on the stored text.
    EXPECT_EQ(rig.state.funtex1, QStringLiteral("a + b"));
}
