// The function values behind the calculus commands (EvaluateAt's clamp and
// flag, the five-point Derivative and its checks, the bisections and where
// they stop) and the commands' step-mode forms, which a script run cannot
// show: error reports, the search abort message, points stored and marked.

#include "../drawing/picturerig.h"
#include "commandrig.h"

#include "quadrix/functionvalues.h"

#include <gtest/gtest.h>

#include <cmath>

using drawingtest::PictureRig;
using quadrix::Formula;

namespace {

// Messages are compared as whole texts, so the blanks at both ends of this one count.
const QString kError = QStringLiteral(" Auswertungsfehler ! ");
const QString kAborted = QStringLiteral("Prozess abgebrochen !");

// Each row gets a fresh rig, so neither the x nor the flag of one row can carry over into the
// next. The limit works on the result, not on x: 10^20 * 1 is a valid number, comes back as 1e16
// and raises no flag, while a failure gives exactly 0 with the flag.
TEST(FunctionValues, EvaluateAtClampsSetsXAndFlagsFailures) {
    struct Row {
        const char* formula;
        double x, value;
        bool failed;
        const char* why;
    } rows[] = {
        {"X^2", 3, 9, false, "a plain value"},
        {"10^20*X", 1, 1e16, false, "clamped to 10^16"},
        {"-10^20*X", 1, -1e16, false, "and to -10^16"},
        {"SQRT(X)", -1, 0, true, "a math error"},
        {"X^2+", 1, 0, true, "a syntax error"},
        {"1E200*1E200*X", 1, 0, true, "beyond double: a failure, not an escaped error"},
    };
    for (const Row& r : rows) {
        PictureRig rig;
        // The flag starts at the opposite of what the row expects. A call that leaves it untouched
        // therefore fails in every row, also in those that expect false.
        rig.state.scriptErrorFlag = !r.failed; // EvaluateAt clears it first
        const double v = quadrix::EvaluateAt(rig.session, Formula::of(QString::fromLatin1(r.formula)), r.x);
        EXPECT_EQ(v, r.value) << r.why;
        EXPECT_EQ(rig.state.scriptErrorFlag, r.failed) << r.why;
        // x keeps the argument even when the evaluation fails: after SQRT(X) at -1 the variable is
        // still -1, and the syntax error row leaves 1.
        EXPECT_EQ(rig.variables.get('x'), r.x) << r.why;
    }
}

// The third argument is the order. Order 0 is the function value, 2^3 = 8; order 1 gives 3 * 2^2 =
// 12; order 2 gives 6 * 1 = 6. The tolerance widens with the order because the differences are
// divided by ever smaller powers of the step, which magnifies rounding.
TEST(FunctionValues, DerivativeOfEveryOrderAndItsChecksAroundX) {
    PictureRig rig;
    const Formula cube = Formula::of(QStringLiteral("X^3"));
    EXPECT_NEAR(quadrix::Derivative(rig.session, cube, 0, 2), 8, 1e-12);
    EXPECT_NEAR(quadrix::Derivative(rig.session, cube, 1, 2), 12, 1e-6);
    EXPECT_NEAR(quadrix::Derivative(rig.session, cube, 2, 1), 6, 1e-5);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    // sqrt fails at 0 - 10^-6: 10^18 and the flag, whatever the differences would give.
    const Formula root = Formula::of(QStringLiteral("SQRT(X)"));
    // The comparison is exact because 1e18 is a fixed mark for a failed derivative, not a computed
    // slope.
    EXPECT_EQ(quadrix::Derivative(rig.session, root, 1, 0), 1e18);
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    // 1 / (2 * sqrt(4)) = 0.25. The same rig is used on purpose: the flag raised at x = 0 must be
    // gone after a derivative that succeeds.
    EXPECT_NEAR(quadrix::Derivative(rig.session, root, 1, 4), 0.25, 1e-9);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
}

// The search looks for a zero of the derivative of order n, so the same function finds zeros and
// extrema. X^3-3*X with n = 1 means 3x^2 - 3 = 0, which is x = 1 between 0 and 3.
TEST(FunctionValues, BisectionKeepsItsResultsAndEndsWithoutASignChange) {
    struct Row {
        const char* formula;
        int n;
        double a, b;
        bool found;
        // Compared only in rows with found set; in the others it is a filler.
        double x;
        const char* why;
    } rows[] = {
        {"X^2-2", 0, 0, 2, true, std::sqrt(2.0), "the zero"},
        {"X", 0, -1, 1, true, 0, "the first midpoint is the zero"},
        {"X-1", 0, 1, 5, true, 1, "the left end is the zero"},
        {"X^3-3*X", 1, 0, 3, true, 1, "an extremum"},
        {"X^2+1", 0, -1, 1, false, 0, "no sign change: ends once the interval stops shrinking"},
        {"X^2+1", 0, -1e300, 1e300, false, 0, "the same across the whole range of double"},
        {"SQRT(X)", 0, -2, -1, false, 0, "never evaluates"},
    };
    for (const Row& r : rows) {
        PictureRig rig;
        const std::optional<double> x =
            quadrix::BisectRoot(rig.session, Formula::of(QString::fromLatin1(r.formula)), r.n, r.a, r.b);
        // This has to be an ASSERT: the result is dereferenced below, and an empty optional must
        // end the test before that.
        ASSERT_EQ(x.has_value(), r.found) << r.why;
        // A failed search shows twice, as an empty result and as the flag, and the two must agree.
        EXPECT_EQ(rig.state.scriptErrorFlag, !r.found) << r.why;
        if (r.found) {
            EXPECT_NEAR(*x, r.x, 1e-8) << r.why;
        }
        // One Esc poll per step, and a bounded number of steps.
        EXPECT_LT(rig.keys.polls(), 2200) << r.why;
    }
}

TEST(FunctionValues, EscEndsEverySearchAtItsNextPoll) {
    PictureRig rig;
    // The key goes down only at the third poll, so the search is already under way when it is
    // seen.
    rig.keys.pressAtPoll(platform::PolledKey::Esc, 3);
    // X^2-2 has a zero between 0 and 2 and is found when no key is pressed, so the empty result
    // here comes from Esc alone.
    EXPECT_FALSE(quadrix::BisectRoot(rig.session, Formula::of(QStringLiteral("X^2-2")), 0, 0, 2));
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    EXPECT_LE(rig.keys.polls(), 4); // the second step saw it (a poll reads the key twice)

    PictureRig tangent;
    // Here the key is down from the start. The same call with the key up finds the touch point 1,
    // as the next test shows.
    tangent.keys.setDown(platform::PolledKey::Esc, true);
    EXPECT_FALSE(quadrix::BisectTouchPoint(tangent.session, Formula::of(QStringLiteral("X^2")), 0, -1, 0, 3));
    EXPECT_TRUE(tangent.state.scriptErrorFlag);
}

// The numbers after the formula are P = (0,-1) and the interval 0 to 3. The tangent at t passes
// through P when t^2 + 1 = 2t * t, so t = 1.
TEST(FunctionValues, TouchPointOfTangentsFromAPoint) {
    PictureRig rig;
    const Formula parabola = Formula::of(QStringLiteral("X^2"));
    const std::optional<double> t = quadrix::BisectTouchPoint(rig.session, parabola, 0, -1, 0, 3);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 1, 1e-9); // y = 2x - 1 touches at 1
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    // From above the curve there is none: the search ends by itself.
    EXPECT_FALSE(quadrix::BisectTouchPoint(rig.session, parabola, 0, 1, 0, 3));
    // For P = (0,1) the condition becomes t^2 = -1, which no t meets. The flag was still false
    // after the first search, so this one raised it.
    EXPECT_TRUE(rig.state.scriptErrorFlag);
}

// Two messages are told apart: kError when arguments are refused or an evaluation fails, kAborted
// when a search ends without a result. A worked row: TNG(X^2,2,4,1,3) has P = (2,4) and touches
// there with slope 4, so d = 4 - 4 * 2 = -4. SKK(-1,0,2,1,0,2) has centres 2 apart and radius 2,
// so the points lie sqrt(4 - 1) = 1.73 above and below the x axis.
TEST(CalculusCommands, StepModeReportsAbortsAndResultLines) {
    struct Row {
        const char* line;
        QStringList text; // the lines after the command line
        QStringList messages;
        const char* why;
    } rows[] = {
        {"DIF(X^3,2,1)", {"    z = 6.00"}, {}, "second derivative"},
        {"DIF(SQRT(X),1,0)", {}, {kError}, "the derivative fails at the border of the domain"},
        {"DIF(SQRT(X),0,-1)", {}, {kError}, "F fails at a"},
        {"DIF(X,3,1)", {}, {kError}, "order above 2"},
        {"DIF(X,1)", {}, {kError}, "one number"},
        {"DIF(2*X^3-3*X^2-12*X,1,2)", {"    z = 0.00"}, {}, "the slope at an extremum: 0, not -0.00"},
        {"DIF(X^3-3*X,2,0)", {"    z = 0.00"}, {}, "the curvature at an inflection point"},
        {"INT(X^2,0,3)", {"    z = 9.00"}, {}, "Simpson is exact for x^2"},
        {"INT(X,-1,2)", {}, {kError}, "a sign change"},
        {"INT(X,1,1)", {}, {kError}, "an empty interval"},
        {"INT(1/X,-1,1)", {}, {kError}, "a pole right on a sample point"},
        {"INT(1/X,1,2,3)", {}, {kError}, "three numbers"},
        {"NUL(X^2-2,0,0,2)", {"    = N(1.41,-0.00)"}, {}, "a zero a little below 0 at 1.41"},
        {"NUL(X^2+1,0,-1,1)", {}, {kAborted}, "no sign change: aborted in step mode as well"},
        {"NUL(X,0,2,1)", {}, {kError}, "a > b"},
        {"SFF(X^2,2*X+3,0,5)", {"    = S(3.00,9.00)"}, {}, "two curves"},
        {"SFF(X^2,X-1,-2,2)", {}, {kAborted}, "curves that do not meet"},
        {"TKP(SQRT(X),0)", {}, {kError}, "no vertical tangent in step mode: the derivative failed"},
        {"TKP(X^3-3*X,1)",
         {"    y = 0.00 * x + -2.00", "    = T(1.00,-2.00)", "    k = 0.00", "    d = -2.00"},
         {},
         "the horizontal tangent at a minimum: slope 0, not -0.00"},
        {"TNG(X^2,2,4,1,3)",
         {"    y = 4.00 * x + -4.00", "    = T(2.00,4.00)", "    k = 4.00", "    d = -4.00"},
         {},
         "P on the curve straight above the touch point: the tangent of the curve there"},
        {"TNG(X^2,0,1,0,3)", {}, {kAborted}, "no tangent from above the curve"},
        {"TNG(X^2,0,1,3,0)", {}, {kError}, "c > d"},
        {"TNG(X^2,-1,0,-0.5,0.5)",
         {"    y = 0.00 * x + 0.00", "    = T(0.00,0.00)", "    k = 0.00", "    d = 0.00"},
         {},
         "a horizontal tangent from the left: slope 0, not -0"},
        {"SGG(1,0,2,0)", {"    = S(0.00,0.00)"}, {}, "lines through the origin: no minus sign on an exact 0"},
        {"SKG(M,0,1,1)", {}, {kError}, "radius 0"},
        {"SKG(0.1,0.2,0.1,0,0.3)",
         {"    = S(0.10,0.30)", "    = T(0.10,0.30)"},
         {},
         "a tangent line in decimals touches the circle"},
        {"SKK(0,0,0.1,0.3,0,0.2)",
         {"    = S(0.10,0.00)", "    = T(0.10,0.00)"},
         {},
         "circles touching from outside: one point, no -0.00"},
        {"SKK(-1,0,2,1,0,2)",
         {"    = S(0.00,1.73)", "    = T(0.00,-1.73)"},
         {},
         "circles mirrored at the y axis: x = 0 without a minus sign"},
        {"SKK(0,1,2,0,-1,2)",
         {"    = S(1.73,0.00)", "    = T(-1.73,0.00)"},
         {},
         "mirrored at the x axis: y = 0 without a minus sign"},
        {"SKK(M,1,M,2)", {}, {kError}, "one centre"},
        {"FUN(X,1)", {}, {kError}, "an interval needs two numbers"},
        {"AFF(X)", {}, {kError}, "no factor"},
        {"BEW(1,2,X)", {}, {kError}, "three numbers and a formula"},
    };
    for (const Row& r : rows) {
        // A new rig for each row keeps stored points, messages and text of earlier commands out of
        // the comparison.
        PictureRig rig;
        rig.step(QString::fromLatin1(r.line));
        EXPECT_EQ(rig.area.richEdit1.lines().mid(1), r.text) << r.why;
        EXPECT_EQ(rig.dialogs.messages(), r.messages) << r.why;
    }
}

TEST(CalculusCommands, TangentsStoreAndMarkTTngAlsoMarksPInStepMode) {
    PictureRig rig;
    rig.step(QStringLiteral("TNG(X^2,0,-1,0,3)"));
    EXPECT_EQ(rig.area.richEdit1.line(1), QStringLiteral("    y = 2.00 * x + -1.00"));
    // P has y = -1 only if the step-mode command stored it; the script part below expects 0 for
    // the same command.
    EXPECT_DOUBLE_EQ(rig.state.points.plane(u'P').y, -1.0);
    EXPECT_NEAR(rig.state.points.plane(u'T').x, 1.0, 1e-9);
    // The upright bars of the two marks (the tangent of slope 2 misses these pixels).
    const QPoint t = rig.surface().worldToPixel(1, 1);
    const QPoint p = rig.surface().worldToPixel(0, -1);
    EXPECT_EQ(rig.at(t.x(), t.y() - 2), drawingtest::kBlack);
    EXPECT_EQ(rig.at(p.x(), p.y() - 2), drawingtest::kBlack);

    // In a script P is neither stored nor marked; a vertical tangent is written.
    PictureRig script;
    // Both commands run in one script, so their result lines share one text.
    script.run({QStringLiteral("TNG(x^2,0,-1,0,3)"), QStringLiteral("TKP(sqrt(x),0)")});
    EXPECT_DOUBLE_EQ(script.state.points.plane(u'P').y, 0.0);
    const QStringList text = script.area.richEdit1.lines();
    EXPECT_EQ(text.mid(6, 4),
              (QStringList{QStringLiteral("    x = 0.00"), QStringLiteral("    = T(0.00,0.00)"),
                           QStringLiteral("    k = 10000000000"), QStringLiteral("    d = 10000000000")}));
    // The vertical x = 0 runs through the whole picture.
    const QPoint top = script.surface().worldToPixel(0, 9);
    // The pixel is taken at y = 9, well away from the mark of T at the origin, so it tests the
    // line and not the mark.
    EXPECT_EQ(script.at(top.x(), top.y()), drawingtest::kBlack);
}

TEST(CalculusCommands, FormulaTextsStandForTheirItems) {
    PictureRig rig;
    rig.state.funtex1 = QStringLiteral("x^2");
    rig.state.funtex2 = QStringLiteral("2*x+3");
    // x^2 = 2x + 3 has the solutions -1 and 3, and only 3 lies between 0 and 5.
    rig.step(QStringLiteral("SFF(FUNTEX1,FUNTEX2,0,5)"));
    EXPECT_EQ(rig.area.richEdit1.line(1), QStringLiteral("    = S(3.00,9.00)"));
    // The slope of 2x + 3 is 2 everywhere, so the 7 has no influence on the result.
    rig.step(QStringLiteral("DIF(FUNTEX2,1,7)"));
    EXPECT_EQ(rig.area.richEdit1.line(1), QStringLiteral("    z = 2.00"));
    // The name is accepted in lower case too; the area is 3^3 / 3 = 9.
    rig.step(QStringLiteral("INT(funtex1,0,3)"));
    EXPECT_EQ(rig.area.richEdit1.line(1), QStringLiteral("    z = 9.00"));
}

} // namespace
