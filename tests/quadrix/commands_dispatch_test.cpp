// The dispatcher and the commands of the arithmetic and data-list families,
// run through the real line evaluator in step mode (F1) and as in a script.

#include "commandrig.h"

#include "quadrix/commandnames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using commandtest::CommandRig;

namespace {
// The text is compared exactly, blanks included. A list that holds it once means the message was
// shown once.
const QString kError = QStringLiteral(" Auswertungsfehler ! ");
}

TEST(CommandNames, StepModeListAndScriptOnlyNamesMakeTheCommands) {
    // The list begins with a comma; without dropping it the split would yield an empty first name
    // and the counts below would be off by one.
    ASSERT_TRUE(quadrix::CommandNameList.startsWith(u','));
    const QStringList stepNames = quadrix::CommandNameList.mid(1).split(u',');
    EXPECT_EQ(stepNames.size(), 100);
    // A set drops duplicates, so the same size as the list proves that no name is entered twice.
    EXPECT_EQ(QSet<QString>(stepNames.begin(), stepNames.end()).size(), 100);
    EXPECT_EQ(quadrix::scriptOnlyCommandNames().size(), 39);

    quadrix::CommandDispatcher dispatcher;
    // 100 step-mode names and 39 script-only names add up to this only if no name is in both
    // groups.
    EXPECT_EQ(dispatcher.commandCount(), 139);
    for (const QString& name : stepNames)
        EXPECT_TRUE(dispatcher.isCommand(name)) << name.toStdString();
    for (const QString& name : quadrix::scriptOnlyCommandNames()) {
        EXPECT_TRUE(dispatcher.isCommand(name)) << name.toStdString();
        EXPECT_FALSE(dispatcher.isStepModeName(name)) << name.toStdString();
    }
    EXPECT_TRUE(dispatcher.isStepModeName(QStringLiteral("VGG")));
    // An empty text is contained in every string, so a plain search in the name list would accept
    // it.
    EXPECT_FALSE(dispatcher.isStepModeName(QString()));
}

// One command line with all its visible effects. Message and flag are separate columns because
// they are separate paths: no row has both. A step-mode refusal shows the message and leaves the
// flag alone, while a failure in a script, or one that escapes a command in step mode, raises the
// flag silently.
struct LineCase {
    bool script;
    const char* line;
    QStringList results; // the lines below the command afterwards
    bool errorMessage;   // " Auswertungsfehler ! " shown
    bool flag;           // ScriptErrorFlag afterwards
    const char* why;
};

// googletest finds this overload by the type of its argument and uses it to name a failing row;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << (c.script ? "script: " : "step: ") << c.line << " (" << c.why << ")";
}

// Adds nothing to the base class; it gives the table and the test body a common name.
class CommandLines : public ::testing::TestWithParam<LineCase> {};

// Each row runs with its own rig, so no row sees the argument list of another. The one that needs
// leftovers from an earlier command is a separate test below.
TEST_P(CommandLines, WriteTheirResultLines) {
    const LineCase& c = GetParam();
    CommandRig rig;
    // Rows use a and b by name: KAL(2*a) gives 5.134, written as 5.13, and b is a valid double
    // that no 64-bit integer can hold, which makes GGT(b,2) fail.
    rig.variables.set('a', 2.567);
    rig.variables.set('b', 1e300);
    // The expected texts contain an umlaut, so the tables are read as UTF-8 throughout.
    const QString line = QString::fromUtf8(c.line);
    const QStringList text = rig.run(line, c.script);
    ASSERT_FALSE(text.isEmpty());
    // The first line is the command and stays; everything after it must match, so an extra line
    // fails as well.
    EXPECT_EQ(text.mid(1), c.results) << c.why;
    // Comparing the whole list makes an unexpected message fail in rows that expect none.
    EXPECT_EQ(rig.dialogs.messages(), c.errorMessage ? QStringList{kError} : QStringList{}) << c.why;
    EXPECT_EQ(rig.state.scriptErrorFlag, c.flag) << c.why;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arithmetic, CommandLines, ::testing::Values(
    LineCase{false, "MIN(3,1,2)", {"    z = 1.00"}, false, false, "smallest value"},
    LineCase{false, "MAX(a,5)", {"    z = 5.00"}, false, false, "variables are replaced"},
    LineCase{false, "MIN(4)", {}, true, false, "fewer than two values in step mode"},
    LineCase{true, "MIN(4)", {"    z = 4.00"}, false, false, "a script goes on with the count it has"},
    LineCase{false, "ROU(a,2)", {}, true, false, "ROU is no step-mode name"},
    LineCase{true, "ROU(2.567,1)", {"    z = 2.60"}, false, false, "a number gives z"},
    LineCase{true, "CUT(-2.567,2)", {"    z = -2.56"}, false, false, "cut toward zero"},
    LineCase{true, "ZZF(1234,1)", {"    z = 3.00"}, false, false, "tens digit as NumberText"},
    LineCase{true, "ZZF(2.5,-1)", {"    z = 5.00"}, false, false, "tenths digit"},
    LineCase{true, "ZZF(1234)", {}, false, true, "ZZF checks its count in a script too"},
    LineCase{true, "HZF(12345)", {"    z = 4"}, false, false, "integer result"},
    LineCase{true, "HZF(0.05)", {"    z = 0"}, false, false, "below 10 is 0"},
    LineCase{true, "ABS(-3)", {"    z = 3.00"}, false, false, "absolute value"},
    LineCase{false, "MOD(-7,3)", {"    z = -1"}, false, false, "sign of the dividend"},
    LineCase{false, "MOD(0,3)", {}, true, false, "a zero a is refused in step mode"},
    LineCase{true, "MOD(7,0)", {}, false, true, "division by zero escapes in a script"},
    LineCase{true, "KOM(5,2)", {"    z = 10"}, false, false, "5 over 2"},
    LineCase{true, "KOM(5,0)", {"    z = 1"}, false, false, "no step-mode refusal in a script"},
    LineCase{true, "KOM(200,2)", {}, false, true, "fak above 150 gives 0, and 0 / 0 escapes"},
    LineCase{false, "GGT(4,-6)", {"    z = -2"}, false, false, "the sign can be negative"},
    LineCase{false, "GGT(b,2)", {}, false, true, "a value beyond 64 bits escapes, silently"},
    LineCase{false, "KGV(4,6)", {"    z = 12"}, false, false, "least common multiple"},
    LineCase{false, "PFT(2)", {"    z = 1"}, false, false, "2 is prime"},
    LineCase{false, "PFT(9)", {"    z = 0"}, false, false, "9 is not"},
    LineCase{false, "PFT(x+1)", {}, true, false, "one number: a formula is a count failure"},
    LineCase{false, "PFZ(12)", {"    z = 2 * 2 * 3 * 1"}, false, false, "factors and a final 1"},
    LineCase{false, "PFZ(-12)", {"    z = 2 * 2 * 3 * 1"}, false, false, "without the sign"},
    LineCase{false, "PFZ(0)", {"    z = 0 * 1"}, false, false, "no factor: n itself"},
    LineCase{false, "PFZ(-7)", {"    z = -7 * 1"}, false, false, "a prime keeps its sign"},
    LineCase{false, "ZUF(3,3)", {"    z = 3"}, false, false, "a one-value range"},
    LineCase{true, "IND(0)", {"    z = 0"}, false, false, "list position"},
    LineCase{false, "KAL(2*a)", {"    z = 5.13"}, false, false, "a formula"},
    LineCase{false, "KAL(2*)", {"    z = 0.00"}, false, true, "a bad formula: flag, z = 0, no message"},
    LineCase{true, "GAU(1)", {"    f = 0.34", "    y = exp(-z*z/2)/sqrt(2*pi)"}, false, false, "area and density line"},
    LineCase{true, "GAU(-1)", {"    f = 0.34", "    y = exp(-z*z/2)/sqrt(2*pi)"}, false, false, "symmetric"},
    LineCase{false, "QUA(1,-3,2)", {"    =  Reelle Lösungen: 2.00 / 1.00", "    z = 2", "    x = 2.00", "    y = 1.00"}, false, false, "two real solutions"},
    LineCase{false, "QUA(1,0,1)", {"    =  Komplexe Lösungen: 0.00 + i*1.00 / 0.00 - i*1.00", "    z = 0", "    x = 0.00", "    y = 1.00"}, false, false, "complex pair"},
    LineCase{false, "QUA(0,0,1)", {}, false, true, "b = 0 as well divides by zero"},
    LineCase{false, "QUA(1,2)", {}, true, false, "three values wanted"},
    LineCase{true, "DZN(255,16)", {"    = FF"}, false, false, "to base 16"},
    LineCase{true, "DZN(10,1)", {"    = 0"}, false, true, "base outside 2..36"},
    LineCase{false, "DEZ(15)", {}, true, false, "more than 14 decimals"},
    LineCase{true, "DEZ(15)", {}, false, true, "DEZ checks its range in a script too"},
    LineCase{false, "XYZ(1)", {}, true, false, "no step-mode name"},
    LineCase{true, "XYZ(1)", {}, false, false, "no command at all: nothing in a script"}));
// clang-format on

TEST(CommandDispatch, ResultLinesGoDirectlyBelowTheCommand) {
    CommandRig rig;
    // The command stands between two other lines, so results appended at the end of the text would
    // be noticed.
    rig.area.richEdit1.setLines(
        {QStringLiteral(".a = 1"), QStringLiteral("QUA(1,-3,2)"), QStringLiteral("end.")});
    // Lines count from 0, so 1 is the QUA line.
    const QStringList text = rig.runLine(1, true);
    EXPECT_EQ(text, (QStringList{".a = 1", "QUA(1,-3,2)", "    =  Reelle Lösungen: 2.00 / 1.00", "    z = 2",
                                 "    x = 2.00", "    y = 1.00", "end."}));
    // The text kept in funtex1 is the first result line without its leading "    = ", so the blank
    // before the word belongs to it.
    EXPECT_EQ(rig.state.funtex1, QStringLiteral(" Reelle Lösungen: 2.00 / 1.00"));
}

// The two runs must share one rig, since the argument list lives in the dispatcher and survives
// from line to line. MIN leaves 9 and 4 in it, MOD overwrites only the first with 7, and 7 mod 4 =
// 3.
TEST(CommandDispatch, AScriptGoesOnWithWhatAnEarlierCommandLeftInTheArgumentList) {
    CommandRig rig;
    rig.run(QStringLiteral("MIN(9,4)"), true);
    // MOD(7) has one value; the second is still the 4 of MIN.
    EXPECT_EQ(rig.run(QStringLiteral("MOD(7)"), true).mid(1), QStringList{"    z = 3"});
    // The count belongs to the latest command, although the value behind it is still there and was
    // read.
    EXPECT_EQ(rig.dispatcher.arguments().count(), 1);
}

TEST(CommandDispatch, MoreValuesThanTheArgumentListHoldsAreRefusedInBothModes) {
    CommandRig rig;
    // 998 ones and the 7 make 999 values. The 7 comes last, so the maximum also proves that the
    // last place was read.
    const QString full = QStringLiteral("MAX(") + QStringLiteral("1,").repeated(998) + QStringLiteral("7)");
    EXPECT_EQ(rig.run(full, true).mid(1), QStringList{"    z = 7.00"}) << "999 values fit";
    // One value more, 1000 in all.
    const QString over = QStringLiteral("MAX(") + QStringLiteral("1,").repeated(999) + QStringLiteral("7)");
    EXPECT_EQ(rig.run(over, true).mid(1), QStringList{});
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    rig.run(over, false);
    // The list holds a single message: the script run before it raised the flag without showing
    // anything.
    EXPECT_EQ(rig.dialogs.messages(), QStringList{kError});
}

TEST(CommandDispatch, RoundAndCutChangeANamedVariableInPlace) {
    CommandRig rig;
    rig.variables.set('a', 2.567);
    rig.variables.set('d', 1);
    // With a variable as first item the result goes into that variable and no z line is written;
    // with a plain number, as in ROU(2.567,1), it is written as z.
    EXPECT_EQ(rig.run(QStringLiteral("ROU(a,2)"), true), QStringList{"ROU(a,2)"});
    EXPECT_DOUBLE_EQ(rig.variables.get('a'), 2.57);
    // Works on the 2.57 left by the rounding above. Cutting to one place gives 2.5, where rounding
    // would give 2.6.
    rig.run(QStringLiteral("CUT(A,d)"), true); // either case; d from its variable
    EXPECT_DOUBLE_EQ(rig.variables.get('a'), 2.5);
}

TEST(CommandDispatch, DecimalPlacesApplyToLaterResults) {
    CommandRig rig;
    rig.run(QStringLiteral("DEZ(3)"), false);
    EXPECT_EQ(rig.state.decimalPlaces, 3);
    // The new setting outlives the command that made it: 1.23456 is now written with three places
    // as 1.235.
    EXPECT_EQ(rig.run(QStringLiteral("MIN(1.23456,2)"), false).mid(1), QStringList{"    z = 1.235"});
    // With no places the decimal point goes as well, and the setting also reaches the solutions
    // inside a text line.
    rig.run(QStringLiteral("DEZ(0)"), false);
    EXPECT_EQ(rig.run(QStringLiteral("QUA(1,-3,2)"), false).at(1),
              QStringLiteral("    =  Reelle Lösungen: 2 / 1"));
}

TEST(CommandDispatch, PrimeFactorsFillTheArgumentListAndFuntex1AndClearTheFlag) {
    CommandRig rig;
    // Raised beforehand, so the check below shows that the command itself clears it.
    rig.state.scriptErrorFlag = true;
    rig.run(QStringLiteral("PFZ(12)"), true);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    // The text holds the bare factors, without the final 1 that the result line carries.
    EXPECT_EQ(rig.state.funtex1, QStringLiteral("2*2*3"));
    EXPECT_EQ(rig.dispatcher.arguments().count(), 3);
    // The argument list counts from 1: the factors 2, 2 and 3 fill places 1 to 3.
    EXPECT_EQ(rig.dispatcher.arguments()[3], 3.0);
}

TEST(CommandDispatch, EscapeEndsAFactorSearchWithItsMessageAlsoInAScript) {
    CommandRig rig;
    rig.keys.pressAtPoll(platform::PolledKey::Esc, 3);
    // The number is 1000003 * 1000033, both prime, so the search is still running at the third
    // poll. No partial result line is written, and the command line remains alone.
    EXPECT_EQ(rig.run(QStringLiteral("PFZ(1000036000099)"), true), QStringList{"PFZ(1000036000099)"});
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Prozess abgebrochen !")});
    EXPECT_TRUE(rig.state.scriptErrorFlag);
}

TEST(CommandDispatch, BaseConversionsRoundTripThroughFuntex1InAScript) {
    CommandRig rig;
    rig.run(QStringLiteral("DZN(255,16)"), true);
    // This FF is the input of the next command. Its own item 12 would be 18 in base 16, so a z of
    // 255 shows that the text was used.
    EXPECT_EQ(rig.state.funtex1, QStringLiteral("FF"));
    // In a script NZD reads its digits from funtex1, whatever the first item says.
    EXPECT_EQ(rig.run(QStringLiteral("NZD(12,16)"), true).mid(1), QStringList{"    z = 255"});
    // A digit outside the base still writes a line, z = 0. Only the flag tells this apart from a
    // real zero.
    rig.state.funtex1 = QStringLiteral("g");
    EXPECT_EQ(rig.run(QStringLiteral("NZD(0,16)"), true).mid(1), QStringList{"    z = 0"});
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    EXPECT_EQ(rig.run(QStringLiteral("NZD(FF,16)"), false).mid(1), QStringList{}) << "no step-mode name";
}

TEST(CommandDispatch, KalReadsTheFormulaTexts) {
    CommandRig rig;
    rig.state.funtex1 = QStringLiteral("sqrt(x)");
    // The formula text is evaluated with the current variables, so x = 16 gives 4.
    rig.variables.set('x', 16);
    EXPECT_EQ(rig.run(QStringLiteral("KAL(funtex1)"), false).mid(1), QStringList{"    z = 4.00"});
}

TEST(CommandDispatch, RandomNumbersKeepTheirForm) {
    CommandRig rig;
    // The results are random, so only their form is checked, and several draws are needed to meet
    // the different forms.
    for (int i = 0; i < 20; ++i) {
        // The pair -1,1 gives a sign and not a range: 0 must never appear. value(1) returns an
        // empty text if no line was written, so a missing result fails the check instead of ending
        // the program.
        const QString sign = rig.run(QStringLiteral("ZUF(-1,1)"), false).value(1);
        EXPECT_TRUE(sign == QStringLiteral("    z = -1") || sign == QStringLiteral("    z = 1"))
            << sign.toStdString();
        // The pair 0,1 gives a fraction with two places. A draw such as 0.997 is rounded to 1.00
        // in the text, so that form has to be accepted too.
        const QString unit = rig.run(QStringLiteral("ZUF(0,1)"), false).value(1);
        EXPECT_TRUE(unit == QStringLiteral("    z = 1.00") || unit.startsWith(QStringLiteral("    z = 0.")))
            << unit.toStdString();
        const QString whole = rig.run(QStringLiteral("ZUF(6,1)"), false).value(1); // b < a: the range 1..6
        // "    z = " is eight characters long, and what follows is the number alone.
        EXPECT_TRUE(QStringList({"1", "2", "3", "4", "5", "6"}).contains(whole.mid(8)))
            << whole.toStdString();
    }
}

TEST(DataList, StoreLoadAndClear) {
    CommandRig rig;
    rig.variables.set('x', 1.5);
    rig.variables.set('y', -2);
    rig.run(QStringLiteral("SXY(3)"), true);
    rig.run(QStringLiteral("SXY(101)"), true); // outside 0..100: nothing
    // Changes x after storing, so the 1.50 below can only come from the list.
    rig.variables.set('x', 0);
    EXPECT_EQ(rig.run(QStringLiteral("LXY(3)"), true).mid(1), (QStringList{"    x = 1.50", "    y = -2.00"}));
    EXPECT_EQ(rig.run(QStringLiteral("LXY(-1)"), true).mid(1), QStringList{});
    rig.run(QStringLiteral("DXY(1)"), true); // only 0 clears
    // DXY(1) left the entry alone; after DXY(0) the same entry must be 0.
    EXPECT_EQ(rig.dispatcher.dataList().x[3], 1.5);
    rig.run(QStringLiteral("DXY(0)"), true);
    EXPECT_EQ(rig.dispatcher.dataList().x[3], 0.0);
}

// Each test gets its own folder, which QTemporaryDir removes at the end. The rig is declared after
// it and is therefore destroyed first, before the folder goes.
class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // A "." in the folder name must not keep ".txt" off the file name.
        folder = temp.path() + QStringLiteral("/data.folder");
        // A command that cannot find the folder would look like a failing command, so a setup
        // error ends the test here.
        ASSERT_TRUE(QDir().mkpath(folder));
        rig.area.dataFolder = folder;
    }
    QTemporaryDir temp;
    QString folder;
    CommandRig rig;
};

TEST_F(DataFile, WriteThenReadGivesTheSamePairs) {
    quadrix::DataList& list = rig.dispatcher.dataList();
    // x[0] = 2 goes with the two pairs in places 1 and 2. The file gets the places 0 to 2 and not
    // the whole list of 101.
    list.x[0] = 2;
    list.x[1] = 1.25;
    list.y[1] = 3;
    list.x[2] = -4;
    list.y[2] = 0.5;
    // The blanks around the name are dropped and .txt is added, which gives the xyfile7.txt opened
    // below.
    rig.dialogs.setAnswers({QStringLiteral(" xyfile7 ")});
    // Raised beforehand, so a successful write has to clear it.
    rig.state.scriptErrorFlag = true;
    rig.run(QStringLiteral("WXY(0)"), true);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    ASSERT_EQ(rig.dialogs.records().size(), 1u);
    EXPECT_EQ(rig.dialogs.records()[0].caption, QStringLiteral("Speichern eines Textfiles"));
    EXPECT_EQ(rig.dialogs.records()[0].text,
              QStringLiteral("xyfile*.txt (* = beliebige Nummer)\rmit den Zahlenwerten  X; Y  ......\r "));

    QFile file(folder + QStringLiteral("/xyfile7.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Numbers are written with the current two decimals, so only values that fit into two places,
    // like these, come back unchanged. Each line ends in CR and LF.
    EXPECT_EQ(file.readAll(), QByteArray("2.00;0.00\r\n1.25;3.00\r\n-4.00;0.50\r\n"));

    // Without this the values checked below would still be those set by hand, and a read that does
    // nothing would pass.
    list.clear();
    rig.dialogs.setAnswers({QStringLiteral("xyfile7")});
    rig.run(QStringLiteral("RXY(0)"), true);
    EXPECT_EQ(rig.dialogs.records().back().caption, QStringLiteral("Laden eines Textfiles"));
    EXPECT_EQ(list.x[0], 2.0);
    EXPECT_EQ(list.x[2], -4.0);
    EXPECT_EQ(list.y[2], 0.5);
    EXPECT_FALSE(rig.state.scriptErrorFlag);
}

TEST_F(DataFile, AMissingFileIsNamedAsEntered) {
    rig.dialogs.setAnswers({QStringLiteral("nix")});
    rig.run(QStringLiteral("RXY(0)"), true);
    // The message names the entry itself, without the .txt that is added for the search.
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("\"nix\"nicht gefunden !")});
    EXPECT_TRUE(rig.state.scriptErrorFlag);
}

TEST_F(DataFile, EscapeInTheNameBoxWritesAndReadsNothing) {
    rig.dispatcher.dataList().x[1] = 7;
    // The answer "ESC" stands for leaving the name box with that key.
    rig.dialogs.setAnswers({QStringLiteral("ESC")});
    rig.run(QStringLiteral("WXY(0)"), true);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    rig.run(QStringLiteral("RXY(0)"), true); // no answers left: Esc
    // The 7 survives, so the list is not cleared before a file name has been given. Leaving the
    // box is no error and shows no message.
    EXPECT_EQ(rig.dispatcher.dataList().x[1], 7.0);
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());
}

TEST_F(DataFile, ABadLineStopsReadingWithTheFlag) {
    QFile file(folder + QStringLiteral("/bad.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The third line is no pair of numbers. The line behind it is valid and would show up in the
    // list if reading went on.
    file.write("2;0\r\n5;6\r\nabc\r\n7;8\r\n");
    // The text has to be on disk before the command opens the file, and closing flushes it.
    file.close();
    // A name that already ends in .txt is found as it is.
    rig.dialogs.setAnswers({QStringLiteral("bad.txt")});
    rig.run(QStringLiteral("RXY(0)"), true);
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    // What was read before the bad line stays in the list; the flag is the only sign that it is
    // incomplete.
    EXPECT_EQ(rig.dispatcher.dataList().x[1], 5.0);
    EXPECT_EQ(rig.dispatcher.dataList().x[3], 0.0);
}

// Bad arguments of any kind and count, in both modes: the command line stays,
// nothing crashes (the sanitizer build runs this too), and nothing but result
// lines is added below it.
TEST(CommandDispatch, EveryCommandSurvivesBadArguments) {
    const QStringList names =
        QStringLiteral("DEZ,ROU,CUT,ZZF,HZF,MIN,MAX,ABS,MOD,KOM,GGT,KGV,PFT,PFZ,ZUF,IND,KAL,GAU,"
                       "QUA,DZN,NZD,PAG,DXY,WXY,RXY,SXY,LXY")
            .split(u',');
    // Covers empty items, too few and too many values, broken formulas, numbers of 400 digits that
    // exceed double, and 1201 values where the argument list takes 999.
    const QStringList arguments = {QString(),
                                   QStringLiteral(","),
                                   QStringLiteral(",,,"),
                                   QStringLiteral("1,2,3,4,5,6,7"),
                                   QStringLiteral("x+"),
                                   QStringLiteral("-b"),
                                   QStringLiteral("q,w"),
                                   QString(400, u'9'),
                                   QStringLiteral("1,") + QString(400, u'9'),
                                   QStringLiteral("0.5,-0.5"),
                                   QStringLiteral("-9e18,9e18"),
                                   QStringLiteral("1,").repeated(1200) + u'1',
                                   QStringLiteral("funtex1"),
                                   QStringLiteral("((")};
    // One rig serves all 27 * 14 * 2 = 756 runs, so each command also meets the argument list,
    // decimal places and texts the earlier ones left behind. No dialog answers are set, so WXY and
    // RXY leave their name box as with Esc.
    CommandRig rig;
    // With this b the item -b is a valid number far beyond 64 bits, and q below is so close to 0
    // that dividing by it can overflow.
    rig.variables.set('b', 1e300);
    rig.variables.set('q', -1e-300);
    // Valid digits in base 36, but far too many for a 64-bit value.
    rig.state.funtex1 = QString(300, u'Z');
    for (const QString& name : names) {
        for (const QString& args : arguments) {
            for (const bool script : {false, true}) {
                const QString line = name + u'(' + args + u')';
                const QStringList text = rig.run(line, script);
                // Has to stop the test, because the next check reads the first line and an empty
                // list has none.
                ASSERT_FALSE(text.isEmpty()) << line.toStdString();
                EXPECT_EQ(text.at(0), line) << line.toStdString();
                // A result line starts with four blanks and contains an equals sign; the values
                // are not checked here.
                for (const QString& result : text.mid(1))
                    EXPECT_TRUE(result.startsWith(QStringLiteral("    ")) && result.contains(u'='))
                        << line.toStdString() << " wrote " << result.toStdString();
            }
        }
    }
}
