// The shared elimination (pivot rule, zero pivots, back substitution), the
// plane types, and the linear-algebra commands where a script run does not
// show the difference: step-mode reports, counts checked in both modes, the
// projection settings and the marked point of SRK.

#include "../drawing/picturerig.h"
#include "commandrig.h"

#include "quadrix/commands/planetypes.h"
#include "quadrix/linearsolve.h"
#include "quadrix/oblique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using drawingtest::PictureRig;

namespace {

// Compared with the recorded message boxes as a whole string, so the blanks at both ends count.
const QString kError = QStringLiteral(" Auswertungsfehler ! ");

// Fills the matrix entry by entry from index 0. The row count is not handed on, so the tests pass
// n to Determinant and SolveLinear themselves; for SolveLinear a row has n + 1 entries, the
// right-hand side last.
quadrix::EliminationMatrix matrixOf(const std::vector<std::vector<double>>& rows) {
    quadrix::EliminationMatrix m;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            m.at(int(r), int(c)) = rows[r][c];
    return m;
}

// Value and failure flag are checked apart, since 0 can be a proper answer. {1,2},{2,4}: the rows
// swap, 2 - 4 * 0.5 = 0 stays in the last place, and the result is 0 without failure. {0,1},{0,2}
// has nothing but zeros in column 1 to pivot on, so it fails, with the value 0 as well.
TEST(Elimination, DeterminantsWithRowSwapsAndZeroPivots) {
    struct Row {
        std::vector<std::vector<double>> rows;
        double value;
        bool failed;
        const char* why;
    } rows[] = {
        {{{1, 2}, {3, 4}}, -2, false, "the pivot 3 swaps the rows and the sign"},
        {{{0, 1}, {0, 2}}, 0, true, "a zero first column is a zero pivot"},
        {{{1, 2}, {2, 4}}, 0, false, "only the columns before the last are pivots: 0 without failure"},
        {{{0, 1, 2}, {1, 0, 3}, {4, -3, 8}}, -2, false, "3 x 3 with a swap in the first column"},
        {{{2, 0, 1}, {1, 3, 2}, {1, 1, 3}}, 12, false, "3 x 3 without swaps"},
        {{{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}, 0, false, "the swap puts a nonzero pivot into column 2"},
        {{{1, 2, 3}, {2, 4, 6}, {3, 6, 9}}, 0, true, "a zero second pivot"},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, false, "rounding leaves no residue of the last entry"},
        {{{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}, 0, false, "the same with decimals"},
        {{{1e-13, 0}, {0, 1e-13}}, 1e-26, false, "small numbers are no rounding residue"},
    };
    for (const Row& r : rows) {
        const quadrix::DeterminantResult d = quadrix::Determinant(matrixOf(r.rows), int(r.rows.size()));
        // An absolute tolerance, because the pivots are rounded: the first row gives 3 * (2 - 4/3)
        // = 2, negated by the swap, and 4/3 has no exact binary form.
        EXPECT_NEAR(d.value, r.value, 1e-12) << r.why;
        EXPECT_EQ(d.failed, r.failed) << r.why;
    }
}

// Second row traced: {0,2,4} and {3,1,5} swap, the lower row gives y = 4 / 2 = 2, then x = (5 - 1
// * 2) / 3 = 1. Singular rows must be refused even when rounding leaves a tiny last pivot. The
// nearly parallel row has the determinant 6.0001 - 6 = 0.0001 and must still be solved, so a limit
// for "zero" has to lie between these cases.
TEST(Elimination, SolvesTwoToFourEquationsAndRefusesSingularOnes) {
    struct Row {
        std::vector<std::vector<double>> rows; // coefficients and right-hand side
        std::vector<double> solution;          // empty: singular
        const char* why;
    } rows[] = {
        {{{1, 1, 3}, {1, -1, 1}}, {2, 1}, "x + y = 3, x - y = 1"},
        {{{0, 2, 4}, {3, 1, 5}}, {1, 2}, "a zero in the first pivot place is swapped away"},
        {{{1, 2, 3}, {2, 4, 1}}, {}, "parallel rows: the second diagonal entry is 0"},
        {{{0, 1, 1}, {0, 2, 2}}, {}, "a zero column: no pivot"},
        {{{2, 0, 1, 3}, {1, 3, 2, 9}, {1, 1, 3, 6}}, {1, 2, 1}, "three equations"},
        {{{0, 0, 0, 1, 4}, {0, 0, 1, 0, 3}, {0, 1, 0, 0, 2}, {1, 0, 0, 0, 1}},
         {1, 2, 3, 4},
         "four, every row swapped"},
        {{{1, 2, 3, 1}, {4, 5, 6, 2}, {7, 8, 9, 4}}, {}, "singular up to rounding: no 10^16 answer"},
        {{{1, 2, 3, 1}, {4, 5, 6, 2}, {7, 8, 9, 3}}, {}, "singular and consistent: still not unique"},
        {{{0.1, 0.2, 0.3, 1}, {0.4, 0.5, 0.6, 1}, {0.7, 0.8, 0.9, 1}}, {}, "singular with decimals"},
        {{{1, 2, 3, 4, 1}, {5, 6, 7, 8, 1}, {9, 10, 11, 12, 1}, {13, 14, 15, 16, 1}}, {}, "four, rank 2"},
        {{{0.3, -1, 0}, {0.1 * 3, -1, -1}}, {}, "parallel lines whose slopes differ in the last bit"},
        {{{1, 2, 1}, {3, 6.0001, 1}}, {40001, -20000}, "nearly parallel is still solvable"},
        {{{2, 1, 3}, {-0.2, 0.1, 0.3}}, {0, 3}, "x = 0 exactly: the right side is used up by y"},
    };
    for (const Row& r : rows) {
        const int n = int(r.rows.size());
        const quadrix::LinearSolution s = quadrix::SolveLinear(matrixOf(r.rows), n);
        EXPECT_EQ(s.failed, r.solution.empty()) << r.why;
        // After a refusal there are no expected numbers to compare with.
        if (s.failed) continue;
        for (std::size_t i = 0; i < r.solution.size(); ++i) {
            // A zero must be exact, as the tolerance below would let a tiny residue pass. The sign
            // needs its own check because -0.0 == 0.0 is true. In the last row y = 3 and x = (3 -
            // 1 * 3) / 2 = 0.
            if (r.solution[i] == 0.0) {
                EXPECT_EQ(s.values[i], 0.0) << r.why << " x" << i + 1 << " exactly";
                EXPECT_FALSE(std::signbit(s.values[i])) << r.why << " x" << i + 1 << " without a sign";
            }
        }
        // The tolerance grows with the expected value but is at least 1e-9: for 40001 it is about
        // 4e-5, since dividing by a small pivot enlarges the rounding error.
        for (std::size_t i = 0; i < r.solution.size(); ++i)
            EXPECT_NEAR(s.values[i], r.solution[i], 1e-9 * std::max(1.0, std::fabs(r.solution[i])))
                << r.why << " x" << i + 1;
    }
}

// The eight rows are the eight ways in which a, b and c can be zero or not. Types 1 to 3 have one
// zero coefficient, 4 to 6 have two, and 7 has none; the size and sign of a coefficient play no
// part, as (1, -2, 0.5) shows.
TEST(PlaneTypes, EveryPatternOfZeroCoefficientsAndPairs) {
    struct Row {
        double a, b, c;
        int type;
    } rows[] = {
        {0, 0, 0, 0}, {0, 2, 3, 1}, {1, 0, 3, 2}, {1, 2, 0, 3},
        {0, 0, 3, 4}, {0, 2, 0, 5}, {1, 0, 0, 6}, {1, -2, 0.5, 7},
    };
    for (const Row& r : rows)
        EXPECT_EQ(quadrix::commands::planeType(r.a, r.b, r.c), r.type) << r.a << " " << r.b << " " << r.c;
    // Pairs work on the two types alone. Equal types 1 or 3 keep their number, equal types 4 or 6
    // have parallel normals and give 0, and different types give 7, even if one of them is 0.
    struct Pair {
        int first, second, type;
        const char* why;
    } pairs[] = {
        {0, 0, 0, "no planes"},       {1, 1, 1, "both parallel to the x axis"},
        {3, 3, 3, "z axis"},          {4, 4, 0, "parallel planes"},
        {6, 6, 0, "parallel planes"}, {1, 2, 7, "different types"},
        {0, 4, 7, "one plane only"},  {7, 7, 7, "general position"},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(quadrix::commands::planePairType(p.first, p.second), p.type) << p.why;
}

// Runs the setup lines, then the one line under test, and compares the written text, the message
// boxes and the error flag. The flag and the box are independent: too few arguments give a box
// without the flag, a singular system in step mode the flag without a box. EET(0,0,1) writes 4,
// the planeType of (0,0,1); both planes of GET have type 1, so the pair gives 1.
TEST(LinearAlgebraCommands, StepModeReportsAndResultLines) {
    struct Row {
        std::vector<const char*> setup;
        const char* line;
        QStringList text; // the lines after the command line
        QStringList messages;
        // The expected scriptErrorFlag after the line.
        bool flag;
        const char* why;
        bool inScript = false;
    } rows[] = {
        {{"A(0,1)", "B(0,2)"}, "DET(A,B)", {"    z = 0.00"}, {}, true, "a zero pivot still writes z"},
        {{"A(1,2)"}, "DET(A)", {}, {kError}, false, "two values are too few"},
        {{"A(1,2)", "B(2,4)"},
         "DET(A,B)",
         {"    z = 0.00"},
         {},
         false,
         "singular after a row swap: 0, not -0"},
        {{"A(1,1)", "B(1,-1)", "C(0,0)"},
         "LGS(A,B,C)",
         {"    = Z(0.00,0.00)"},
         {},
         false,
         "the zero solution without minus signs"},
        {{"A(1,2)", "B(2,4)", "C(3,1)"},
         "LGS(A,B,C)",
         {"    =  System nicht eindeutig lösbar !"},
         {},
         true,
         "singular: the text line, a message box only in a script"},
        {{"A(1,1)", "B(1,-1)"}, "LGS(A,B)", {}, {kError}, false, "no right-hand side"},
        {{}, "SRD(1)", {}, {kError}, false, "SRD needs two numbers"},
        {{}, "EET(0,0,1,5)", {}, {kError}, false, "EET runs only in a script"},
        {{}, "EET(0,0,1)", {"    z = 4"}, {}, false, "a script goes on with the items it has", true},
        {{},
         "EET(0,0,A*0+1,5)",
         {"    z = 4"},
         {},
         false,
         "items are formulas after variable replacement",
         true},
        {{}, "GET(0,1,1,2,0,2,3,1)", {"    z = 1"}, {}, false, "both parallel to the x axis", true},
        {{"A(1,2)", "B(2,4)", "C(3,1)"},
         "LGS(A,B,C)",
         {"    =  System nicht eindeutig lösbar !"},
         {QStringLiteral(" System nicht eindeutig lösbar !")},
         true,
         "in a script also a message box",
         true},
        {{"SRD(0.5,90)", "P(2,0,0)"},
         "SRK(P)",
         {"    = P(0.00,-1.00)"},
         {},
         true, // left by SRD's axis tan(90) * x, which never evaluates
         "cos 90 is 0, not -0.00"},
    };
    for (const Row& r : rows) {
        PictureRig rig;
        for (const char* line : r.setup)
            rig.step(QString::fromLatin1(line));
        // Drops what the setup lines reported, so that the comparison below sees the messages of
        // the tested line alone.
        rig.dialogs.clear();
        if (r.inScript)
            rig.scriptLine(QString::fromUtf8(r.line));
        else
            rig.step(QString::fromUtf8(r.line));
        const QStringList lines = rig.area.richEdit1.lines();
        // An empty list in the table thus means that nothing was written below the command.
        EXPECT_EQ(lines.mid(1), r.text) << r.why;
        EXPECT_EQ(rig.dialogs.messages(), r.messages) << r.why;
        EXPECT_EQ(rig.state.scriptErrorFlag, r.flag) << r.why;
    }
    // The projection is shared by all sessions and outlives the rigs. The last row has changed it
    // with SRD(0.5,90), which would otherwise reach the tests that run later.
    quadrix::obliqueProjection() = {};
}

// Three arguments are one too many for SRD: the flag is set and the factor stays at its default
// 0.5 instead of becoming 0.7. The accepted line after it ends with the flag off, so the earlier
// error does not stick.
TEST(LinearAlgebraCommands, SrdCountIsCheckedInAScriptTooAndKeepsTheProjection) {
    quadrix::obliqueProjection() = {};
    PictureRig rig;
    rig.scriptLine(QStringLiteral("SRD(0.7,30,1)"));
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    EXPECT_EQ(quadrix::obliqueProjection().factor, 0.5);
    rig.scriptLine(QStringLiteral("SRD(1,0)"));
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    // A script start does not reset it.
    rig.run({QStringLiteral("P(2,3,4)"), QStringLiteral("SRK(P)")});
    EXPECT_EQ(rig.area.richEdit1.line(2), QStringLiteral("    = P(1.00,4.00)")); // (y - 1 x, z - 0 x)
    // The space point P(2,3,4) turns space mode on; after SRK, which gives a plane point, it has
    // to be off again.
    EXPECT_FALSE(rig.state.spaceMode);
    quadrix::obliqueProjection() = {};
}

// With x = 0 the projection takes nothing away from y and z, so P(0,4,4) lands on (4,4) whatever
// factor and angle are set.
TEST(LinearAlgebraCommands, SrkMarksThePointOnlyWhenThePictureShows) {
    quadrix::obliqueProjection() = {};
    for (bool visible : {false, true}) {
        PictureRig rig;
        rig.area.panel3Visible = visible;
        rig.step(QStringLiteral("P(0,4,4)"));
        rig.step(QStringLiteral("SRK(P)"));
        const QPoint p = rig.surface().worldToPixel(4, 4);
        // Looks two pixels to the right of the centre, which the mark still covers.
        EXPECT_EQ(rig.at(p.x() + 2, p.y()), visible ? drawingtest::kBlack : drawingtest::kWhite) << visible;
        // Checked for both values of visible: the projected point is stored under its letter even
        // if nothing is drawn.
        EXPECT_DOUBLE_EQ(rig.state.points.plane(u'P').x, 4.0);
    }
}

} // namespace
