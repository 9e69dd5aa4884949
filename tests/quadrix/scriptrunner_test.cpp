/*
 * Runs small scripts through ScriptRunner and EvaluateLine and checks what they leave behind:
 * variables, text lines, caret, flags, formula texts and printed pages. Each test builds its own
 * Rig, so nothing carries over from one test to the next. Text, key presses, dialog answers and
 * starting state go into the Rig first, since RunScript returns only after the run has ended. Two
 * tests feed one script both to a whole run and to line-by-line evaluation and compare text and
 * state, which ties the two paths together.
 */
#include "quadrix/commanddispatcher.h"
#include "quadrix/lineevaluator.h"
#include "quadrix/scriptrunner.h"
#include "quadrix/statereport.h"

#include "rig.h"

#include <QElapsedTimer>
#include <QSet>

#include <optional>

#include <gtest/gtest.h>

using namespace quadrix;
using platform::PolledKey;
using quadrixtest::Rig;

// The run spends 3 + 2 + 2 = 7 polls before the wait begins, so the press at poll 12 lands in the
// third wait step. If the runner polls more or less often, the press moves to another place and
// the number must be worked out again.
TEST(ScriptRunnerTest, EscDuringAWaitEndsTheRunOnTheWaitLine) {
    Rig rig;
    rig.setText({".a = 1", "wait(60000)", ".b = 2"});
    // Polls: three to discard old presses, two per line start, two per wait step.
    rig.keys.pressAtPoll(PolledKey::Esc, 12);
    QElapsedTimer clock;
    clock.start();
    ScriptRunner(rig.session).RunScript();
    // The wait asks for 60000 ms, so staying under 5000 shows that Esc cut it short and that the
    // run did not merely stop after the full wait.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(rig.state.abortRequested);
    // Lines count from 0: the caret stays on the wait, and b still reads 0 because the assignment
    // below it was not reached.
    EXPECT_EQ(rig.area.richEdit1.caretLine(), 1);
    EXPECT_EQ(rig.variables.get('a'), 1.0);
    EXPECT_EQ(rig.variables.get('b'), 0.0);
    EXPECT_FALSE(rig.state.scriptRunning);
}

// The key is held down rather than pressed once, so discarding old presses cannot get rid of it
// and the check at the start of the first line still sees it.
TEST(ScriptRunnerTest, AHeldEscEndsTheRunBeforeTheFirstLine) {
    Rig rig;
    rig.setText({".a = 1", "seterror"});
    rig.keys.setDown(PolledKey::Esc, true);
    ScriptRunner(rig.session).RunScript();
    EXPECT_EQ(rig.variables.get('a'), 0.0);
    EXPECT_FALSE(rig.state.scriptRunning);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
}

// If this press were still pending at the first line start, the run would end there and a would
// read 0 instead of 1.
TEST(ScriptRunnerTest, APressBeforeTheRunIsDiscarded) {
    Rig rig;
    rig.setText({".a = 1"});
    rig.keys.press(PolledKey::Esc);
    ScriptRunner(rig.session).RunScript();
    EXPECT_EQ(rig.variables.get('a'), 1.0);
}

TEST(ScriptRunnerTest, RunsFromTheCaretLineAndStartsClean) {
    Rig rig;
    rig.setText({".a = 1", ".b = 2", "DEZ", ".c = b"});
    rig.area.richEdit1.setCaret(1, 3);
    rig.variables.set('c', 9);
    rig.state.decimalPlaces = 5;
    rig.state.points.setPlane('A', {1, 1});
    ScriptRunner(rig.session).RunScript();
    EXPECT_EQ(rig.variables.get('a'), 0.0); // before the caret line
    EXPECT_EQ(rig.variables.get('c'), 2.0);
    EXPECT_EQ(rig.lines()[3], QStringLiteral(".c = b = 2.00")); // decimals back to 2
    EXPECT_EQ(rig.state.points.plane('A').x, 0.0);

    Rig page; // a page script of the show keeps the values
    page.setText({".a = a + 1"});
    page.variables.set('a', 4);
    // The argument true is what keeps the earlier values: a = 4 gives 4 + 1 = 5, while a cleared
    // table would give 1.
    ScriptRunner(page.session).RunScript(true);
    EXPECT_EQ(page.variables.get('a'), 5.0);
}

// Three pauses get the answers F5, OK, F5, so two pages are printed. The second one comes from the
// third pause yet is titled "Grafik 2": the number counts printed pages, not pauses.
TEST(ScriptRunnerTest, F5AfterAPausePrintsTheVisiblePicture) {
    Rig rig;
    rig.area.panel3Visible = true;
    rig.setText({"pause(eins)", "pause(zwei)", "pause(drei)"});
    rig.dialogs.setAnswers({"F5", "OK", "F5"});
    ScriptRunner(rig.session).RunScript();
    // ASSERT rather than EXPECT, because the lines below index the first two pages and must not
    // run when there are fewer.
    ASSERT_EQ(rig.dialogs.printed().size(), 2u);
    EXPECT_EQ(rig.dialogs.printed()[0].title, QStringLiteral("Grafik 1"));
    EXPECT_EQ(rig.dialogs.printed()[1].title, QStringLiteral("Grafik 2"));
    const QImage& page = rig.dialogs.printed()[0].picture;
    ASSERT_FALSE(page.isNull());
    // The picture is white, the page around it too; the caption below it is dark.
    EXPECT_EQ(page.pixelColor(page.width() / 2, 10), QColor(Qt::white));

    Rig hidden; // no graphic panel: nothing to print
    hidden.setText({"pause(eins)"});
    hidden.dialogs.setAnswers({"F5"});
    ScriptRunner(hidden.session).RunScript();
    EXPECT_TRUE(hidden.dialogs.printed().empty());
}

// Later lines read what earlier ones stored, for example .b uses a and .e uses z, so a value that
// one path fails to keep also shows up in the lines after it.
TEST(ScriptRunnerTest, StepModeAndAWholeRunGiveOneAnswer) {
    const QStringList script = {".a = 3",   ".b = a*2", "SUM(a,b)", ".e = z",       "A(a,b)",  "PNT(0)",
                                "B(1,2,3)", ".f = e/4", "a+b =",    "SUM(e,0.125)", ".g = z*2"};
    Rig run;
    run.setText(script);
    ScriptRunner(run.session).RunScript();

    Rig step;
    step.setText(script);
    // Both the line count and the line text are read afresh in each pass, because evaluating a
    // line can rewrite it or add lines below it, and those are then visited as well.
    for (int i = 0; i < step.area.richEdit1.lineCount(); ++i)
        EvaluateLine(step.session, i, step.lines()[i]);

    EXPECT_EQ(step.lines(), run.lines());
    EXPECT_EQ(StateLines(step.session), StateLines(run.session));
    EXPECT_TRUE(step.dialogs.messages().isEmpty());
}

TEST(ScriptRunnerTest, JumpsOutsideTheTextEndTheRun) {
    const QStringList targets = {"goto(5)",
                                 "goto(-5)",
                                 "goto(1e300)",
                                 "goto(-1e300)",
                                 "ifeq(0,0,99999999999999999999)",
                                 "ifeq(0,0,-2147483649)",
                                 "iferror(1e308*10)"};
    for (const QString& jump : targets) {
        Rig rig;
        rig.setText({"seterror", jump, ".a = 1"});
        ScriptRunner(rig.session).RunScript();
        EXPECT_FALSE(rig.state.scriptRunning) << jump.toStdString();
        // The distance 1e308*10 overflows a double. That jump is not taken, so the run goes on to
        // the next line and a becomes 1; the other jumps end the run and leave a at 0.
        const bool leaves = !jump.startsWith(QStringLiteral("iferror"));
        EXPECT_EQ(rig.variables.get('a'), leaves ? 0.0 : 1.0) << jump.toStdString();
    }
}

TEST(ScriptRunnerTest, AJumpJustBeforeTheFirstLineEndsTheRun) {
    struct Case {
        QStringList script;
        double passes; // how often the counting line before the jump ran
    };
    const Case cases[] = {
        {{"goto(-1)", ".a = 1"}, 0},
        {{"ifle(-1,n,-1)", ".a = 1"}, 0},
        {{".b = b + 1", "goto(-2)", ".a = 1"}, 1},
        {{".b = b + 1", "ifeq(0,0,-2)", ".a = 1"}, 1},
    };
    for (const Case& c : cases) {
        const std::string name = c.script.join(QStringLiteral(" / ")).toStdString();
        Rig rig;
        rig.keys.pressAtPoll(PolledKey::Esc, 100000); // ends a runaway run instead of hanging the test
        rig.setText(c.script);
        ScriptRunner(rig.session).RunScript();
        // An endless loop would go on polling until the Esc at poll 100000, so a count below 1000
        // shows that the jump itself ended the run.
        EXPECT_LT(rig.keys.polls(), 1000) << name;
        EXPECT_EQ(rig.variables.get('b'), c.passes) << name;
        EXPECT_EQ(rig.variables.get('a'), 0.0) << name;
        EXPECT_FALSE(rig.state.scriptRunning) << name;
    }
}

TEST(ScriptRunnerTest, TenThousandLinesOfBadInputLeaveTheRunnerWorking) {
    // Statements and lines of every kind, broken in every way a user can
    // break them; no backward jumps (a loop would never end) and no boxes that ask.
    const QStringList pool = {
        "",
        "   ",
        "abc def",
        "=",
        "==",
        "= =",
        "(",
        ")",
        "()",
        "A(",
        "A(1",
        "A(,)",
        "A(1,2,3,4,5)",
        "A(1,2)",
        "ab = 3",
        "a = ",
        "a = 1/0",
        ".a = a + 1",
        "a = a + 1 = 5 = 6",
        "SUM(",
        "SUM()",
        "SUM(1,2)",
        "THR(1)",
        "ifeq",
        "ifeq(",
        "ifeq(a,b)",
        "ifeq(a,,)",
        "ifgr(a,b,c,d)",
        "ifeq(,,)",
        "goto()",
        "goto(nowhere)",
        "goto(1)",
        "iferror(2)",
        "ifrep(3)",
        "setrep",
        "delrep",
        "pause(",
        "pause([)",
        "pause(<)",
        "pause([A)",
        "pause({Z})",
        "pause(<<a>>)",
        "pause([1]{2}<3>)",
        "setfun1(<funtex1>)",
        "setfun1(,,,)",
        "setfun2(-funtex1)",
        "zufun0",
        "zufun1",
        "zufun2",
        "setfun3(1,2,3,4)",
        "fun1by",
        "fun1q",
        "stofun1",
        "getfun2",
        "compress",
        "// comment = 5",
        "_label",
        "\xc3\xa4 \xc3\xb6 = \xc3\xbc \xc3\x9f",
        "\t=\t",
        "1e999 =",
        "a = 1e308*10",
        "A(1e308*10,1)",
        "= S(1,2)",
        "=(",
        ".",
        "..",
        ".=",
        "ABC(",
        "ABC()",
        "wait(0)",
        "wait(-1)",
        "wait(x)",
        "PAG(0)",
        "seterror",
        "delerror",
        "KTX(  a  b  )",
        QString(3000, u'('),
        QString(3000, u'='),
        QStringLiteral("a = ") + QString(2000, u'1'),
    };
    QStringList script;
    // The fixed start value gives the same 10000 lines each time, so a failure can be repeated.
    // The product wraps around in unsigned arithmetic, which is well defined.
    unsigned seed = 12345;
    for (int i = 0; i < 10000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The upper 16 bits are used because the low bits of such a generator repeat after short
        // periods. With 32 bits the first seed is 3554416254, and its upper half is 54236.
        script << pool[int((seed >> 16) % unsigned(pool.size()))];
    }
    Rig rig;
    rig.setText(script);
    ScriptRunner(rig.session).RunScript();
    EXPECT_FALSE(rig.state.scriptRunning);
    // The pool contains seterror as well as many bad lines, yet the flag is expected to be down
    // once the run is over.
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    EXPECT_EQ(rig.area.richEdit1.caretLine(), rig.area.richEdit1.lineCount() - 1); // ran to the end

    // The same lines one by one in step mode: messages, never a crash.
    Rig step;
    step.setText(pool);
    for (int i = 0; i < step.area.richEdit1.lineCount(); ++i)
        EvaluateLine(step.session, i, step.lines()[i]);
    EXPECT_FALSE(step.dialogs.messages().isEmpty());
}

// The expected sides are 67 percent of the screen height, rounded: 0.67 * 1080 = 723.6 gives 724.
// The heights 800 and 801 mark the border where bold text stops being allowed.
TEST(WorkAreaTest, SizesAndTextStyleFollowTheScreen) {
    struct ScreenCase {
        int height;
        int dpi;
        int pictureSide;
        int fontSize;
        bool boldAllowed;
        bool boldAtRunStart;
    } cases[] = {
        {768, 96, 515, 12, true, true},     {800, 96, 536, 12, true, true},
        {801, 96, 537, 12, false, false},   {1080, 96, 724, 12, false, false},
        {1024, 120, 686, 10, false, false},
    };
    for (const ScreenCase& c : cases) {
        Rig rig;
        // The whole area is replaced, so this must come before setText and before the callback is
        // set; both would otherwise belong to the old area.
        rig.area = WorkArea::create(platform::ScreenInfo::of(c.height * 4 / 3, c.height, c.dpi));
        EXPECT_EQ(rig.area.pictureSide, c.pictureSide) << c.height;
        EXPECT_EQ(rig.area.image1.size(), QSize(c.pictureSide, c.pictureSide)) << c.height;
        EXPECT_EQ(rig.area.image1.pixelColor(0, 0), QColor(Qt::white)) << c.height;
        EXPECT_EQ(rig.area.graphicsFontSize, c.fontSize) << c.height;
        EXPECT_EQ(rig.area.boldAllowed, c.boldAllowed) << c.height;
        // The optional starts empty, so a run that does not call setTextBold at all is told apart
        // from one that calls it with false.
        std::optional<bool> bold;
        rig.area.setTextBold = [&](bool b) { bold = b; };
        rig.setText({".a = 1"});
        ScriptRunner(rig.session).RunScript();
        EXPECT_EQ(bold, std::optional<bool>(c.boldAtRunStart)) << c.height;
    }
}

// The formula texts are inserted as text, which is why parentheses matter: without them, negating
// a sum would change only its first term.
TEST(ScriptRunnerTest, FormulaTextStatements) {
    struct FormulaCase {
        const char* line;
        const char* funtex1;
        const char* funtex2;
        const char* expected1;
    } cases[] = {
        {"fun1q", "x", "", "(x)^2"},
        {"fun1x", "x+1", "", "x*(x+1)"},
        {"fun1m", "x+1", "", "x*(x+1)^2"},
        {"fun1bo", "2*x", "", "sqrt(1+(2*x)^2)"},
        {"fun1bx", "2*x", "", "x*sqrt(1+(2*x)^2)"},
        {"fun1by", "2*x", "x^2", "(x^2)*sqrt(1+(2*x)^2)"},
        {"setfun1(funtex2)", "a", "b", "b"},
        {"setfun1(-funtex2)", "a", "b", "-(b)"},
        {"setfun1(FUNTEX2)", "a", "b", "FUNTEX2"}, // only the exact lower-case name is the formula text
        {"setfun1(<funtex2>*<a>)", "a", "x^2", "x^2*3"},
        {"getfun1", "a", "", "a"}, // nothing saved: unchanged
        {"zufun1", "", "", ""},    // an empty list stays empty
    };
    for (const FormulaCase& c : cases) {
        Rig rig;
        // The first line gives a the value 3, which is what <a> inserts in the case that ends as
        // "x^2*3". The formula texts are put into the state before the run and must survive its
        // start.
        rig.setText({".a = 3", QString::fromUtf8(c.line)});
        rig.state.funtex1 = QString::fromUtf8(c.funtex1);
        rig.state.funtex2 = QString::fromUtf8(c.funtex2);
        ScriptRunner(rig.session).RunScript();
        EXPECT_EQ(rig.state.funtex1, QString::fromUtf8(c.expected1)) << c.line;
    }
}

// The choice is random, so runs are repeated until three different texts have been seen. With
// equal chances, missing one of them in 200 runs has a probability of about 2e-35. The blanks
// around x^2 must be gone, or the sets differ.
TEST(ScriptRunnerTest, ZufunPicksEveryElementOfTheList) {
    QSet<QString> seen;
    for (int run = 0; run < 200 && seen.size() < 3; ++run) {
        Rig rig;
        rig.setText({"setfun2(2*x, x^2 ,1/x)", "zufun2"});
        ScriptRunner(rig.session).RunScript();
        seen.insert(rig.state.funtex2);
    }
    EXPECT_EQ(seen, (QSet<QString>{"2*x", "x^2", "1/x"}));
}

// While the flag is up, ifrep jumps to its label and skips .b; after delrep the second ifrep falls
// through, so .d runs.
TEST(ScriptRunnerTest, RepeatFlagStatements) {
    Rig rig;
    rig.setText(
        {"setrep", "ifrep(weiter)", ".b = 1", "_weiter", "delrep", "ifrep(fertig)", ".d = 1", "_fertig"});
    ScriptRunner(rig.session).RunScript();
    EXPECT_EQ(rig.variables.get('b'), 0.0);
    EXPECT_EQ(rig.variables.get('d'), 1.0);
    EXPECT_FALSE(rig.state.repeatFlag);
}

TEST(ScriptRunnerTest, StepModeAndAWholeRunGiveOneAnswerWithTheRealCommands) {
    // No command whose result line is a formula (PFZ, GAU): F1 hands such a line over as it
    // stands, the runner trimmed, so only its indentation would differ.
    const QStringList script = {".a = 12",     "MOD(a,5)",   ".r = z", "GGT(a,18)", ".g = z",
                                "QUA(1,-3,2)", ".s = x + y", "DEZ(3)", ".t = a/7",  "KGV(4,6)",
                                ".k = z",      "MAX(a,5,7)", ".m = z"};
    // The session holds only a pointer, so the dispatcher is declared before the Rig and therefore
    // outlives it.
    CommandDispatcher runDispatcher;
    Rig run;
    run.session.dispatcher = &runDispatcher;
    run.setText(script);
    ScriptRunner(run.session).RunScript();

    CommandDispatcher stepDispatcher;
    Rig step;
    step.session.dispatcher = &stepDispatcher;
    step.setText(script);
    for (int i = 0; i < step.area.richEdit1.lineCount(); ++i)
        EvaluateLine(step.session, i, step.lines()[i]);

    EXPECT_EQ(step.lines(), run.lines());
    // funtex1 is written by QUA only while a script runs.
    QStringList runState = StateLines(run.session);
    QStringList stepState = StateLines(step.session);
    // The last two state lines are dropped from both reports, so the comparison below says nothing
    // about them.
    runState.removeLast();
    runState.removeLast();
    stepState.removeLast();
    stepState.removeLast();
    EXPECT_EQ(stepState, runState);
    // Each value was copied from the result variables right after its command: 12 mod 5 = 2, the
    // greatest common divisor of 12 and 18 is 6, and x^2 - 3x + 2 has the roots 1 and 2, whose sum
    // is 3.
    EXPECT_EQ(run.variables.get('r'), 2.0);
    EXPECT_EQ(run.variables.get('g'), 6.0);
    EXPECT_EQ(run.variables.get('s'), 3.0);
    EXPECT_EQ(run.variables.get('k'), 12.0);
    EXPECT_EQ(run.variables.get('m'), 12.0);
}
