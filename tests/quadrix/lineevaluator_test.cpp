/*
 * Drives EvaluateLine with single lines in step mode and during a script, and CompressResults with
 * a whole text. A test puts the line into the rig's text, passes it to EvaluateLine as well, and
 * then reads back what changed: the text, the variables, the points, the recorded message boxes
 * and the calls that reached the fake dispatcher. Both copies of the line matter, because the
 * evaluator works on the string it is given but rewrites the text at the given line index. Result
 * lines come from the dispatcher's commands, which insert them below the command line.
 */
#include "quadrix/lineevaluator.h"

#include "rig.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quadrix;
using quadrixtest::Rig;

namespace {

// One line with its expected effects in step mode. The last two fields may be left out.
struct LineCase {
    const char* reason;
    const char* line;
    const char* after;   // the line afterwards
    const char* message; // the one message box, or nullptr for none
    // 0 means that no variable is checked, which the queries use when they only show a value.
    char variable = 0;   // a variable to check
    double value = 0;
};

// a = 6, n = 1, u = 6 before each line.
void prepare(Rig& rig) {
    // The starting value of a is what the failing cases expect to find again: after "a = 1/0" it
    // must still be 6.
    rig.variables.set('a', 6);
    rig.variables.set('n', 1);
    rig.variables.set('u', 6);
}

} // namespace

// One letter before the = with something after it is an assignment; a longer left side or an empty
// right side makes a query, whose right side is replaced. So "a+u = 7" becomes "a+u = 12.00" from
// 6 + 6. Evaluating an assignment twice must not pile up values: the old " = 6.00" is cut before
// the new one is appended, also behind a comment. The two error texts differ in blanks and
// exclamation mark: the failing query has its own.
TEST(LineEvaluatorTest, AssignmentsAndQueriesInStepMode) {
    const LineCase cases[] = {
        {"a plain literal stays unchanged", "a = 3", "a = 3", nullptr, 'a', 3},
        {"a formula gets its value appended", "a = 3*2", "a = 3*2 = 6.00", nullptr, 'a', 6},
        {"F1 again cuts the old value", "a = 3*2 = 6.00", "a = 3*2 = 6.00", nullptr, 'a', 6},
        {"the value follows the comment", "a = 3*2  // test", "a = 3*2  // test = 6.00", nullptr, 'a', 6},
        {"the comment line evaluated again", "a = 3*2  // test = 6.00", "a = 3*2  // test = 6.00", nullptr,
         'a', 6},
        {"a variable makes it a formula", ".n = n + 1", ".n = n + 1 = 2.00", nullptr, 'n', 2},
        {"pi is no literal", "a = pi", "a = pi = 3.14", nullptr, 'a', 3.14159265358979},
        {"the text is lower-cased", "A = 2*U", "a = 2*u = 12.00", nullptr, 'a', 12},
        {"query of a variable", "a =", "a = 6.00", nullptr, 'a', 6},
        {"query loses blanks", "3 * 4 =", "3*4 = 12.00", nullptr, 0, 0},
        {"query loses the dot", ".a =", "a = 6.00", nullptr, 0, 0},
        {"query with a right side", "a+u = 7", "a+u = 12.00", nullptr, 0, 0},
        {"two letters: a failing query", "ab = 3", "ab = 3", " Auswertungs-Fehler ", 'a', 6},
        {"plain words", "abc def", "abc def", "Auswertungs-Fehler !", 0, 0},
        {"nothing before the =", "= 5", "= 5", "Auswertungs-Fehler !", 0, 0},
        {"bad right side leaves the variable", "a = 3+", "a = 3+", "Auswertungs-Fehler !", 'a', 6},
        {"math error", "a = 1/0", "a = 1/0", "Auswertungs-Fehler !", 'a', 6},
        {"a comment only", "// a = 5", "// a = 5", nullptr, 'a', 6},
        {"an empty line", "   ", "   ", nullptr, 0, 0},
        {"1e40 in exponent notation", "a = 1e40*1", "a = 1e40*1 = 1.00E+40", nullptr, 'a', 1e40},
        {"a tab-indented assignment", "\t.n = n\t+ 1", "\t.n = n\t+ 1 = 2.00", nullptr, 'n', 2},
        {"a tab-indented query", "\ta\t=", "a = 6.00", nullptr, 0, 0},
    };
    for (const LineCase& c : cases) {
        // A new session for each case, so no assignment reaches the next line.
        Rig rig;
        prepare(rig);
        rig.setText({QString::fromUtf8(c.line)});
        EvaluateLine(rig.session, 0, QString::fromUtf8(c.line));
        // value(0) gives an empty string if the text has no lines, where indexing would run out of
        // range.
        EXPECT_EQ(rig.lines().value(0), QString::fromUtf8(c.after)) << c.reason;
        // Comparing the whole list also catches a second box for the same error.
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(rig.dialogs.messages(), expected) << c.reason;
        if (c.variable) {
            // For 1e40 this asks for the very same double, because neighbouring doubles are far
            // more than 1e-9 apart at that size.
            EXPECT_NEAR(rig.variables.get(c.variable), c.value, 1e-9) << c.reason;
        }
    }
}

// In a script the same kinds of mistake open no box and leave the line as it was. A(1) and
// A(1,2,3,4) do report in step mode, as the point test shows.
TEST(LineEvaluatorTest, FailuresAreSilentDuringAScript) {
    for (const char* line :
         {"ab = 3", "abc def", "a = 3+", "A(1)", "A(1,2,3,4)", "= 5", "_label", "goto(3)"}) {
        Rig rig;
        // Has to be set before the call, since it decides whether errors are reported.
        rig.state.scriptRunning = true;
        rig.setText({QString::fromUtf8(line)});
        EvaluateLine(rig.session, 0, QString::fromUtf8(line));
        EXPECT_TRUE(rig.dialogs.messages().isEmpty()) << line;
        EXPECT_EQ(rig.lines().value(0), QString::fromUtf8(line)) << line;
    }
}

// Coordinates are replaced letter by letter as plain text before they are read. With p = 2 and i =
// 3 "pi" turns into "23", and with u = 6 "-u" turns into "-6". Two coordinates set the plane
// entry, three set the space entry and switch to space mode; any other count is an error and draws
// nothing.
TEST(LineEvaluatorTest, PointDefinitions) {
    struct PointCase {
        const char* reason;
        const char* line;
        // {} means that the entry is not checked, while PlanePoint{} expects it to be untouched at
        // (0, 0).
        std::optional<PlanePoint> plane; // expected plane entry of the letter
        std::optional<SpacePoint> space;
        bool spaceMode;
        bool errorMessage;
        // Counts calls of the drawPoint hook. A space point has 0, a result line such as "=
        // S(...)" has 1 like a typed point.
        size_t drawn; // points drawn on the visible picture
    } cases[] = {
        {"plane point", "A(-2,3.5)", PlanePoint{-2, 3.5}, SpacePoint{}, false, false, 1},
        {"space point leaves the plane entry", "a(1, 2, 3)", PlanePoint{}, SpacePoint{1, 2, 3}, true, false,
         0},
        {"coordinates with variables", "A(-u,0)", PlanePoint{-6, 0}, {}, false, false, 1},
        {"PI is two variables", "A(pi,0)", PlanePoint{23, 0}, {}, false, false, 1},
        {"a bad coordinate counts as 0", "A(1,2+)", PlanePoint{1, 0}, {}, false, false, 1},
        {"a point result line", "    = S(3.94,3.64)", {}, {}, false, false, 1},
        {"one coordinate", "A(1)", PlanePoint{}, {}, false, true, 0},
        {"four coordinates", "A(1,2,3,4)", PlanePoint{}, {}, false, true, 0},
        {"no closing parenthesis", "A(1,2", PlanePoint{}, {}, false, true, 0},
    };
    for (const PointCase& c : cases) {
        Rig rig;
        rig.variables.set('u', 6);
        rig.variables.set('p', 2);
        rig.variables.set('i', 3);
        rig.area.panel3Visible = true;
        std::vector<QChar> drawn;
        // Takes the place of the real drawing and records the letters. The lambda refers to the
        // local vector, so both must live until EvaluateLine returns.
        rig.area.drawPoint = [&](QChar letter, double, double) { drawn.push_back(letter); };
        rig.setText({QString::fromUtf8(c.line)});
        EvaluateLine(rig.session, 0, QString::fromUtf8(c.line));
        if (c.plane) {
            EXPECT_EQ(rig.state.points.plane('A').x, c.plane->x) << c.reason;
            EXPECT_EQ(rig.state.points.plane('A').y, c.plane->y) << c.reason;
        }
        // Only z is compared, the coordinate that a plane point does not have.
        if (c.space) {
            EXPECT_EQ(rig.state.points.space('A').z, c.space->z) << c.reason;
        }
        EXPECT_EQ(rig.state.spaceMode, c.spaceMode) << c.reason;
        EXPECT_EQ(rig.dialogs.messages(),
                  c.errorMessage ? QStringList{QStringLiteral(" Auswertungsfehler ! ")} : QStringList{})
            << c.reason;
        // A definition is left as typed, even the small letter and the blanks of "a(1, 2, 3)".
        EXPECT_EQ(rig.lines().value(0), QString::fromUtf8(c.line)) << c.reason;
        EXPECT_EQ(drawn.size(), c.drawn) << c.reason;
    }
    // The table looks at the letter A alone, so the coordinates read from a result line are
    // checked here under S. The line is passed without its indentation, while the text keeps it.
    Rig rig;
    rig.setText({QStringLiteral("    = S(3.94,3.64)")});
    EvaluateLine(rig.session, 0, QStringLiteral("= S(3.94,3.64)"));
    EXPECT_EQ(rig.state.points.plane('S').x, 3.94);
    EXPECT_EQ(rig.state.points.plane('S').y, 3.64);
}

// A call carries its arguments twice: args in capitals and without blanks for calculating,
// argsOriginal as typed for commands that show text. The line itself is rewritten without blanks
// and comment but keeps its small letters. KTX asks for its text to be kept, so it loses just the
// comment.
TEST(LineEvaluatorTest, CommandLinesBecomeCallsAndLoseTheirBlanks) {
    Rig rig;
    rig.setText({QStringLiteral("KTX(1, Hello World)  // c"), QStringLiteral("GER( A , b )  // line"),
                 QStringLiteral(".SUM(1,2)")});
    // Bottom up: F1 on a command also strips the blanks of the lines below it.
    for (int line : {2, 1, 0})
        EvaluateLine(rig.session, line, rig.lines()[line]);
    // ASSERT, because the lines below index into the list. The bottom line ran first, so calls[0]
    // is SUM, and its leading dot is not part of the name.
    ASSERT_EQ(rig.dispatcher.calls.size(), 3u);
    EXPECT_EQ(rig.dispatcher.calls[0].name, QStringLiteral("SUM"));
    const CommandCall& ger = rig.dispatcher.calls[1];
    EXPECT_EQ(ger.name, QStringLiteral("GER"));
    EXPECT_EQ(ger.args, QStringLiteral("A,B"));
    EXPECT_EQ(ger.argsOriginal, QStringLiteral(" A , b "));
    // Line numbers count from 0.
    EXPECT_EQ(ger.line, 1);
    EXPECT_EQ(rig.dispatcher.calls[2].argsOriginal, QStringLiteral("1, Hello World"));
    // The result of SUM survives the later F1 on GER and KTX, because clearing stops at the next
    // command line.
    EXPECT_EQ(rig.lines(), (QStringList{QStringLiteral("KTX(1, Hello World)  "), QStringLiteral("GER(A,b)"),
                                        QStringLiteral(".SUM(1,2)"), QStringLiteral("    z = 3.00")}));
}

TEST(LineEvaluatorTest, TheTypedArgumentsDoNotDependOnWhereTheCommandStarts) {
    // Indented in a loop, with a leading "." or a blank before "(": the text
    // as typed is still the stretch between the parentheses.
    const QStringList lines = {QStringLiteral("   KTX(2,  zwei Blanks)"), QStringLiteral("\t.KTX(3,Punkt)"),
                               QStringLiteral("KTX (4, Abstand) // c")};
    Rig rig;
    rig.state.scriptRunning = true;
    rig.setText(lines);
    // The evaluator gets the trimmed line while the text keeps the indentation, so a position in
    // one does not fit the other: the "(" of the first line is at 3 in the trimmed string and at 6
    // in the text.
    for (int line = 0; line < lines.size(); ++line)
        EvaluateLine(rig.session, line, lines[line].trimmed());
    ASSERT_EQ(rig.dispatcher.calls.size(), 3u);
    EXPECT_EQ(rig.dispatcher.calls[0].argsOriginal, QStringLiteral("2,  zwei Blanks"));
    EXPECT_EQ(rig.dispatcher.calls[1].argsOriginal, QStringLiteral("3,Punkt"));
    EXPECT_EQ(rig.dispatcher.calls[2].argsOriginal, QStringLiteral("4, Abstand"));
}

// THR throws from inside the dispatcher. The exception must not leave EvaluateLine; it sets the
// flag, opens no box in either mode, and the command line still loses its blanks.
TEST(LineEvaluatorTest, AnErrorEscapingACommandOnlySetsTheFlag) {
    for (bool script : {false, true}) {
        Rig rig;
        rig.state.scriptRunning = script;
        rig.setText({QStringLiteral("THR( 1 )")});
        EvaluateLine(rig.session, 0, rig.lines()[0]);
        EXPECT_TRUE(rig.state.scriptErrorFlag);
        EXPECT_TRUE(rig.dialogs.messages().isEmpty());
        EXPECT_EQ(rig.lines()[0], QStringLiteral("THR(1)"));
    }
    Rig rig; // a bad argument reports through ErrorReport in step mode
    rig.setText({QStringLiteral("SUM(1,q+)")});
    EvaluateLine(rig.session, 0, rig.lines()[0]);
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral(" Auswertungsfehler ! ")});
}

// In the first case the lines with z = 9.00 and z = 8.00 and the two empty ones shrink to one
// empty line, and the new z = 3.00 goes in above it. Clearing ends at PNT(0), whose own result
// stays. Lines such as pause(...) and TXV(...) contain an = too, but are no results and must keep
// every blank.
TEST(LineEvaluatorTest, StepModeClearsTheOldResultsOfItsCommand) {
    struct ClearCase {
        const char* reason;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"results up to the next command",
         {"SUM(1,2)", "    z = 9.00", "    z = 8.00", "", "", "PNT(0)", "    = S(1.00,2.00)"},
         {"SUM(1,2)", "    z = 3.00", "", "PNT(0)", "    = S(1.00,2.00)"}},
        {"a dot line stops the clearing",
         {"SUM(1,2)", "    z = 9.00", ".e = z", "    z = 7.00"},
         {"SUM(1,2)", "    z = 3.00", "", ".e = z", "    z = 7.00"}},
        {"a line without = loses its blanks",
         {"SUM(1,2)", "  text  here "},
         {"SUM(1,2)", "    z = 3.00", "texthere"}},
        {"a command as the last line", {"SUM(1,2)"}, {"SUM(1,2)", "    z = 3.00"}},
        {"statements and text commands below are the teacher's lines",
         {"SUM(1,2)", "    z = 9.00", "pause(Weiter,  r = <r>)", "  TXV(2, a = <a>)", "  PNT(0)",
          "    = S(1.00,2.00)"},
         {"SUM(1,2)", "    z = 3.00", "", "pause(Weiter,  r = <r>)", "  TXV(2, a = <a>)", "PNT(0)",
          "    = S(1.00,2.00)"}},
        {"tab-indented results and lines",
         {"\tSUM(1,\t2)", "\t\tz = 9.00", "\ttext\there", "\t.e = z"},
         {"SUM(1,2)", "    z = 3.00", "", "texthere", "\t.e = z"}},
    };
    for (const ClearCase& c : cases) {
        Rig rig;
        rig.setText(c.before);
        EvaluateLine(rig.session, 0, c.before[0]);
        EXPECT_EQ(rig.lines(), c.after) << c.reason;
    }
    Rig rig; // in a script the results stay (compress removes them)
    rig.state.scriptRunning = true;
    rig.setText({"SUM(1,2)", "    z = 9.00"});
    EvaluateLine(rig.session, 0, QStringLiteral("SUM(1,2)"));
    // The new result goes directly below the command, above the old one.
    EXPECT_EQ(rig.lines(), (QStringList{"SUM(1,2)", "    z = 3.00", "    z = 9.00"}));
}

// Runs of result and empty lines shrink to one empty line, a dot line loses its appended value,
// and control lines stay although they contain an =. The comment "// a = b" is treated like a
// result. With true as the last argument the work stops at "end.", so "a = 5" below it stays; with
// false it goes as well.
TEST(CompressResultsTest, KeepsControlLinesAndShrinksResultBlocks) {
    const QStringList before = {"invar(Produkt = ?: x)",
                                "txv(2,a = <a>)",
                                "TXV(3,Radius r = <r>)",
                                "Pause(Weiter, r = <r>)",
                                "// a = b",
                                "  .e = z = 4.77",
                                "SUM(1,2)",
                                "    z = 3.00",
                                "    z = 3.00",
                                "",
                                "  indented",
                                "end.",
                                "a = 5",
                                "",
                                ""};
    ScriptText text(before);
    // A place other than the start, so that the check below shows the caret being moved.
    text.setCaret(5, 2);
    CompressResults(text, 0, true);
    EXPECT_EQ(text.lines(), (QStringList{"invar(Produkt = ?: x)", "txv(2,a = <a>)", "TXV(3,Radius r = <r>)",
                                         "Pause(Weiter, r = <r>)", "", ".e = z ", "SUM(1,2)", "", "indented",
                                         "end.", "a = 5", ""}));
    EXPECT_EQ(text.caretLine(), 0);
    EXPECT_EQ(text.caretColumn(), 0);

    ScriptText whole(before); // the panel's form: not stopping at end.
    CompressResults(whole, 6, false);
    EXPECT_EQ(whole.lines(), (QStringList{"invar(Produkt = ?: x)", "txv(2,a = <a>)", "TXV(3,Radius r = <r>)",
                                          "Pause(Weiter, r = <r>)", "// a = b", "  .e = z = 4.77", "SUM(1,2)",
                                          "", "indented", "end.", ""}));
    EXPECT_EQ(whole.caretLine(), 6);
}
