// The complex-number commands: the angle rule, the term evaluator of KPX with
// every term form, and the command lines in step mode and as in a script
// (counts, the division by 0 + 0i, the formula texts).

#include "commandrig.h"

#include "numbers/arithmetic.h"
#include "quadrix/commands/complexterm.h"
#include "quadrix/commands/termtext.h"
#include "quadrix/commands/vectorterm.h"

#include <gtest/gtest.h>

#include <cmath>

using commandtest::CommandRig;
using quadrix::complexmath::Complex;

namespace {
// The blanks at both ends belong to the text, since the message lists are compared for exact
// equality.
const QString kError = QStringLiteral(" Auswertungsfehler ! ");
}

// Angles are in degrees in the range from 0 up to but not including 360. The last row guards the
// upper end: the arctan of -1e-300 is about -5.7e-299 degrees, and adding 360 to it rounds to
// exactly 360.0 in a double, so the expected answer is 0.
TEST(ComplexAngle, QuadrantsAxesAndZero) {
    struct Row {
        double re, im, angle;
        const char* why;
    } rows[] = {
        {1, 1, 45, "first quadrant"},
        {-1, 1, 135, "re < 0 adds 180"},
        {-1, -1, 225, "re < 0 adds 180 whatever the sign of im"},
        {1, -1, 315, "re > 0, im < 0 adds 360"},
        {0, 2, 90, "positive imaginary axis"},
        {0, -2, 270, "negative imaginary axis"},
        {3, 0, 0, "positive real axis"},
        {-1, 0, 180, "negative real axis"},
        {0, 0, 180, "0 + 0i: the real-axis rule wins"},
        {1, -1e-300, 0, "a tiny negative arctan stays below 360"},
    };
    for (const Row& r : rows) {
        const double phi = quadrix::complexmath::angleOf({r.re, r.im});
        EXPECT_NEAR(phi, r.angle, 1e-9) << r.why;
        EXPECT_LT(phi, 360.0) << r.why;
    }
}

TEST(ComplexOperations, PowersRootsAndPolarForms) {
    using namespace quadrix::complexmath;
    const Complex p = power({0, 1}, 2);
    EXPECT_NEAR(p.re, -1, 1e-12);
    EXPECT_NEAR(p.im, 0, 1e-12);
    // The number -4 has modulus 4 and angle 180; the square root has modulus 2 and angle 90, which
    // is 2i. The other root, -2i, is not returned.
    const Complex root = power({-4, 0}, 0.5); // principal root only
    EXPECT_NEAR(root.re, 0, 1e-12);
    EXPECT_NEAR(root.im, 2, 1e-12);
    // 450 is one full turn plus 90, so both calls must name the same point.
    const Complex turned = fromPolar(1, 450), plain = fromPolar(1, 90);
    EXPECT_NEAR(turned.re, plain.re, 1e-12);
    EXPECT_NEAR(turned.im, plain.im, 1e-12);
    const Complex negative = fromPolar(2, -90); // reduced toward zero, still the same point
    EXPECT_NEAR(negative.im, -2, 1e-12);

    Complex q;
    // A zero divisor is reported through the return value, not by an exception as in the range
    // faults below. The quotient reads 0 + 0i afterwards, which matches the line that DIV(A,0,0)
    // writes in the command table further down.
    EXPECT_FALSE(divide({1, 2}, {0, 0}, q));
    EXPECT_EQ(q.re, 0.0);
    EXPECT_EQ(q.im, 0.0);
    // Results beyond the range of double are faults, never inf in a line.
    EXPECT_THROW(power({0, 0}, -1), quadrix::ArithmeticFault);
    // The product would be 1e400, while a double ends near 1.8e308.
    EXPECT_THROW(multiply({1e200, 0}, {1e200, 0}), quadrix::ArithmeticFault);
    // The quotient 1e-200 would itself fit a double, but the squared modulus of the divisor,
    // 1e400, does not. The test fixes this case as a fault, so a caller of divide must expect both
    // a false return and an exception.
    EXPECT_THROW(divide({1, 0}, {1e200, 0}, q), quadrix::ArithmeticFault);
}

namespace {

// re and im count only where ok is true; the refused rows carry zeros as fillers that are not
// compared.
struct TermCase {
    const char* term;
    bool ok;
    double re, im;
    const char* why;
};

class ComplexTerms : public ::testing::TestWithParam<TermCase> {};

// Runs a term the way a command would present it: prepared first, then evaluated against fixed
// points and variables. A refusal may arrive as a false return or as an exception, and the test
// treats both as "not ok", so a row does not say which of the two happened.
TEST_P(ComplexTerms, EvaluateByTheWeakestRightmostOperator) {
    const TermCase& c = GetParam();
    quadrix::PointTable points;
    points.setPlane(u'A', {1, 2});
    points.setPlane(u'B', {3, 4});
    points.setPlane(u'C', {0, -2});
    expression::VariableTable variables;
    // The variable is set as 'n' but the row "A^N" reads it in upper case, so the lookup must not
    // depend on case. With n = 3 that row is A^2 * A = (-3,4) * (1,2) = (-11,-2).
    variables.set('n', 3);
    Complex value;
    // Preparation rewrites signs, drops blanks and settles the case of letters, so rows such as
    // "-A" and " A + B " depend on it. It stands outside the try: an exception here fails the row
    // instead of passing as a refusal.
    const QString prepared = quadrix::terms::prepareTerm(QString::fromLatin1(c.term));
    bool ok = false;
    try {
        ok = quadrix::complexmath::evaluateComplexTerm(prepared, points, variables, value);
    } catch (const std::exception&) {
        ok = false;
    }
    // The assertion stops the row on a mismatch, so a value left by a failed evaluation is never
    // compared.
    ASSERT_EQ(ok, c.ok) << c.why;
    if (!ok) return;
    EXPECT_NEAR(value.re, c.re, 1e-9) << c.why;
    EXPECT_NEAR(value.im, c.im, 1e-9) << c.why;
}

// A(1,2), B(3,4), C(0,-2), n = 3. A*B = (-5,10), A/B = (0.44,0.08), A^2 = (-3,4).
INSTANTIATE_TEST_SUITE_P(
    KpxForms, ComplexTerms,
    ::testing::Values(TermCase{"A", true, 1, 2, "a letter is its plane point"},
                      TermCase{"a", true, 1, 2, "letters in either case"},
                      TermCase{"2.5", true, 2.5, 0, "a number is a real constant"},
                      TermCase{"A+B", true, 4, 6, "sum"}, TermCase{"A-B", true, -2, -2, "difference"},
                      TermCase{"A-B-C", true, -2, 0, "differences group from the left"},
                      TermCase{"A-B+C", true, -2, -4, "a sum split first, left part a difference"},
                      TermCase{"A*B", true, -5, 10, "product"}, TermCase{"A/B", true, 0.44, 0.08, "quotient"},
                      TermCase{"A/B/A", true, 0.12, -0.16, "quotients group from the left"},
                      TermCase{"A*B/A", true, 3, 4, "product and quotient"},
                      TermCase{"A+B*C", true, 9, -4, "a product binds closer than a sum"},
                      TermCase{"A*(B+C)", true, -1, 8, "parentheses"},
                      TermCase{"((A))", true, 1, 2, "nested parentheses"},
                      TermCase{"A^2", true, -3, 4, "power"},
                      TermCase{"A^2^3", true, 117, 44, "powers group from the left: (A^2)^3"},
                      TermCase{"A^N", true, -11, -2, "the exponent reads the variables"},
                      TermCase{"A^(1/2)*A^(1/2)", true, 1, 2, "a real formula as exponent"},
                      TermCase{"(A+B)^(1/2)", true, 2.3676045437243, 1.2671034983236, "root of a sum"},
                      TermCase{"A^(-1)", true, 0.2, -0.4, "(- becomes ((0-1)*, also in the exponent"},
                      TermCase{"-A", true, -1, -2, "a leading minus is (0-1)*"},
                      TermCase{"+A", true, 1, 2, "a leading plus is (0+1)*"},
                      TermCase{"B*(-A)", true, 5, -10, "a sign after ( "},
                      TermCase{" A + B ", true, 4, 6, "blanks are dropped"},
                      TermCase{"A+", false, 0, 0, "an empty part"}, TermCase{"", false, 0, 0, "no term"},
                      TermCase{"AB", false, 0, 0, "a name of more than one letter"},
                      TermCase{"1.2.3", false, 0, 0, "a bad number"},
                      TermCase{"A/(B-B)", false, 0, 0, "division by 0 + 0i"},
                      TermCase{"A^X1", false, 0, 0, "an exponent that is no formula"},
                      TermCase{"(AB", false, 0, 0, "an opening parenthesis without its closing one"},
                      TermCase{"A)+(B", false, 0, 0, "parentheses the wrong way round"},
                      TermCase{"(0-0)^(0-1)", false, 0, 0, "0 to a negative power overflows"}));

} // namespace

// Pins the nesting limit from both sides for the complex and the vector evaluator: 300 levels must
// work and 1000 must be refused with false, not with an exception. Changing the limit to a value
// outside that span breaks this test.
TEST(ComplexTermDepth, DeepNestingIsRefusedNotOverflowingTheStack) {
    quadrix::PointTable points;
    expression::VariableTable variables;
    Complex value;
    QString deep = QStringLiteral("A");
    // Each pass wraps the term so far: A, A*(A), A*(A*(A)), up to 1000 levels. The nesting sits in
    // the right factor, so there is no outer pair of parentheses to strip.
    for (int i = 0; i < 1000; ++i)
        deep = QStringLiteral("A*(") + deep + u')';
    EXPECT_FALSE(quadrix::complexmath::evaluateComplexTerm(deep, points, variables, value));
    // Parentheses alone are levels too: beyond the limit refused (each level
    // scans the whole term again), within it the point itself.
    const auto wrapped = [](int levels) {
        // wrapped(2) gives ((A)), so the count of levels equals the count of opening parentheses.
        return QString(levels, u'(') + QStringLiteral("A") + QString(levels, u')');
    };
    EXPECT_FALSE(quadrix::complexmath::evaluateComplexTerm(wrapped(1000), points, variables, value));
    EXPECT_TRUE(quadrix::complexmath::evaluateComplexTerm(wrapped(300), points, variables, value));
    quadrix::vectormath::Vector vector;
    EXPECT_FALSE(quadrix::vectormath::evaluateVectorTerm(wrapped(1000), points, variables, false, vector));
    EXPECT_TRUE(quadrix::vectormath::evaluateVectorTerm(wrapped(300), points, variables, false, vector));
    // A long flat sum is no nesting: it folds without recursing per term.
    const QString flat = QStringLiteral("A") + QStringLiteral("+A").repeated(20000);
    // The point is set only now because the checks above look at the return value alone. With A =
    // (1,1) the real part of the sum counts its terms.
    points.setPlane(u'A', {1, 1});
    ASSERT_TRUE(quadrix::complexmath::evaluateComplexTerm(flat, points, variables, value));
    // One A plus 20000 repeats makes 20001. Whole numbers of this size are exact in a double, so
    // equality without a tolerance is right.
    EXPECT_EQ(value.re, 20001.0);
}

namespace {

// The message and the flag are separate outcomes, and the rows show them apart: in step mode
// MUL(A) gives the message without the flag, DIV(A,0,0) the flag without the message, and KPX(A+)
// both. In the script rows a failure sets the flag and shows no message.
struct LineCase {
    bool script;
    const char* line;
    QStringList results; // the lines below the command afterwards
    bool errorMessage;   // " Auswertungsfehler ! " shown
    bool flag;           // ScriptErrorFlag afterwards
    const char* why;
};

class ComplexLines : public ::testing::TestWithParam<LineCase> {};

// Runs one command line on a fresh rig and compares its three visible effects: result lines,
// messages and error flag. A fresh rig matters because a flag or a stored Z from an earlier row
// could otherwise hide a failure.
TEST_P(ComplexLines, WriteZOrReport) {
    const LineCase& c = GetParam();
    CommandRig rig;
    rig.state.points.setPlane(u'A', {1, 2});
    rig.state.points.setPlane(u'B', {3, 4});
    rig.state.points.setSpace(u'A', {7, 7, 7}); // never read: complex numbers are plane points
    // With the mode on and A also stored as a space point, a command that followed the mode would
    // read the sevens, and ADD(A,B) would no longer give Z(4.00,6.00).
    rig.state.spaceMode = true;
    rig.variables.set('n', 2);
    const QStringList text = rig.run(QString::fromUtf8(c.line), c.script);
    EXPECT_EQ(text.mid(1), c.results) << c.why;
    EXPECT_EQ(rig.dialogs.messages(), c.errorMessage ? QStringList{kError} : QStringList{}) << c.why;
    EXPECT_EQ(rig.state.scriptErrorFlag, c.flag) << c.why;
}

// A complex argument may be a letter or two numbers, so SUB(A,1,1) is (1,2) - (1,1) = (0,1), and
// WUR(-4,0,2) is the square root of -4 + 0i. BIN(A) takes A's coordinates as radius 1 and angle 2
// degrees: (cos 2, sin 2) prints as (1.00,0.03). KPX(A^1000) overflows because the modulus of A is
// the root of 5, whose 1000th power is about 1e349.
INSTANTIATE_TEST_SUITE_P(
    Commands, ComplexLines,
    ::testing::Values(
        LineCase{false, "ADD(A,B)", {"    = Z(4.00,6.00)"}, false, false, "plane points even in SpaceMode"},
        LineCase{false, "SUB(A,1,1)", {"    = Z(0.00,1.00)"}, false, false, "numbers in the point list"},
        LineCase{false, "MUL(A)", {}, true, false, "wrong count in step mode"},
        LineCase{false, "DIV(A,0,0)", {"    = Z(0.00,0.00)"}, false, true, "0 + 0i: Z = 0 and the flag"},
        LineCase{false, "POT(A,n)", {"    = Z(-3.00,4.00)"}, false, false, "the exponent reads variables"},
        LineCase{false, "POT(A,1/2)", {"    = Z(1.27,0.79)"}, false, false, "the exponent is a formula"},
        LineCase{false, "POT(A)", {}, true, false, "the exponent missing"},
        LineCase{true, "POT(A,2+)", {}, false, true, "an exponent that is no formula"},
        LineCase{false, "WUR(-4,0,2)", {"    = Z(0.00,2.00)"}, false, false, "principal square root"},
        LineCase{false, "WUR(A,0)", {}, false, true, "the 0th root divides by zero"},
        LineCase{false, "POL(-1,0)", {"    = Z(1.00,180.00)"}, false, false, "polar form"},
        LineCase{false, "BIN(A)", {"    = Z(1.00,0.03)"}, false, false, "a point holding r and w"},
        LineCase{false, "BIN(1,2,3)", {}, true, false, "three values"},
        LineCase{false, "BIN(1,270)", {"    = Z(0.00,-1.00)"}, false, false, "cos 270 is 0, not -0.00"},
        LineCase{false, "POT(0,1,3)", {"    = Z(0.00,-1.00)"}, false, false, "i^3 = -i without -0.00"},
        LineCase{false, "KPX(A*B)", {"    = Z(-5.00,10.00)"}, false, false, "a term"},
        LineCase{false, "KPX(A+)", {}, true, true, "a bad term in step mode"},
        LineCase{true, "KPX(A/(B-B))", {}, false, true, "a bad term in a script"},
        LineCase{true, "KPX(A^1000)", {}, false, true, "an overflow in the term"}));

} // namespace

TEST(ComplexTermCommand, KpxClearsAnEarlierFlag) {
    CommandRig rig;
    // The flag is raised by hand first; otherwise finding it clear afterwards would prove nothing
    // about KPX.
    rig.state.scriptErrorFlag = true;
    rig.run(QStringLiteral("KPX(2)"), true);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
}

// KPX accepts the name of a stored formula text in place of a term. The stored text is changed by
// the run: its letters become upper case but its blanks stay, so the blanks are dropped for the
// evaluation without being removed from funtex2. The result is A*A = (1,2)^2 = (-3,4).
TEST(ComplexTermCommand, KpxOfAFormulaTextUpperCasesIt) {
    CommandRig rig;
    rig.state.points.setPlane(u'A', {1, 2});
    rig.state.funtex2 = QStringLiteral("a * a");
    const QStringList text = rig.run(QStringLiteral("KPX(funtex2)"), false);
    EXPECT_EQ(text.mid(1), QStringList{QStringLiteral("    = Z(-3.00,4.00)")});
    EXPECT_EQ(rig.state.funtex2, QStringLiteral("A * A"));
}
