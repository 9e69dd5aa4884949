// quadrix eval through the real program: arguments, output format, exit codes.

#include "quadrixpath.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One call of the program and what it must produce. Standard output is compared in full, line end
// included.
struct ToolRun {
    QStringList args;
    QByteArray out;
    // Empty means that stderr must stay silent, not that it goes unchecked.
    QByteArray err; // expected to be contained in stderr
    int exitCode;
};

TEST(QuadrixEval, PrintsValueAndStatus) {
    // A syntax or math error still exits with 0, because the status is part of the printed line; 1
    // stands for a range overflow and 2 for wrong usage. Some literals are split after an escape
    // such as \x9C, since a following B or E would be read as further hex digits.
    const ToolRun runs[] = {
        {{"eval", "2+3*4"}, "14 1\n", "", 0},
        {{"eval", "--2"}, "2 1\n", "", 0}, // a formula that looks like an option
        {{"eval", "-v", "a=2", "-v", "X=0.5", "a+x"}, "2.5 2\n", "", 0}, // letters in either case
        {{"eval", "-v", "a=-3", "a^2"}, "9 2\n", "", 0},
        {{"eval", "0.1+0.2"}, "0.30000000000000004 1\n", "", 0}, // 17 digits
        {{"eval", "2 * pi"}, "6.28318530717958 1\n", "", 0},
        {{"eval", "1/0"}, "0 5\n", "", 0},
        {{"eval", "2+\xC3\xA4"}, "0 0\n", "", 0}, // UTF-8 umlaut, a bad character in 1252
        {{"eval", QString(29, '(') + "1" + QString(29, ')')},
         "0 0\n",
         " STACK-\xC3\x9C"
         "BERLAUF BEI DER FORMELAUSWERTUNG ! ",
         0},
        {{"eval", "1E300*1E300"},
         "",
         "Bereichs\xC3\xBC"
         "berlauf",
         1},
        {{"eval"}, "", "Aufruf: quadrix eval", 2},
        {{"eval", "-v", "a=2"}, "", "Die Formel fehlt.", 2},
        {{"eval", "-v", "1=2", "a"}, "", "Ung\xC3\xBCltige Variablenangabe", 2},
        {{"eval", "-v"}, "0 2\n", "", 0}, // not a pair, so it is the formula "-v"
        {{"eval", "-v", "a=zwei", "a"}, "", "Aufruf: quadrix eval", 2},
        {{"eval", "-v", "a=inf", "a"}, "", "Ung\xC3\xBCltige Variablenangabe", 2},
        {{"eval", "1", "2"}, "", "Aufruf: quadrix eval", 2},
        {{"rechne", "1"}, "", "Aufruf: quadrix", 2},
        {{}, "", "Aufruf: quadrix", 2},
    };
    for (const ToolRun& run : runs) {
        QProcess p;
        // The arguments go over as a list without a shell, so blanks, parentheses and * need no
        // quoting.
        p.start(QString::fromUtf8(kQuadrixPath), run.args);
        // Also false when the program cannot be started; the ASSERT then ends the whole test
        // instead of trying the remaining rows.
        ASSERT_TRUE(p.waitForFinished(10000)) << run.args.join(' ').toStdString();
        const std::string what = run.args.join(' ').toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(p.exitCode(), run.exitCode) << what;
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), run.out.toStdString()) << what;
        const QByteArray err = p.readAllStandardError();
        // The empty case needs its own branch, because contains() is true for an empty search
        // text.
        if (run.err.isEmpty())
            EXPECT_TRUE(err.isEmpty()) << what << ": " << err.toStdString();
        else
            EXPECT_TRUE(err.contains(run.err)) << what << ": " << err.toStdString();
    }
}

} // namespace
