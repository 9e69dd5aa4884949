// quadrix calc through the real program: one printed line per entry, the
// variables kept from entry to entry, messages on stderr.

#include "calculatortool.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    QStringList entries;
    QByteArray out;
    QByteArray err;
};

TEST(QuadrixCalc, PrintsTheEntryAfterEachEnter) {
    const ToolRun runs[] = {
        {{"3,5*2", "kom(5,2)", "pfz(-12)", "qua(1,-3,2)", "gau(-1)"},
         "7\nz = 10.00\nz = 2*2*3*1\n x = 2.00, y = 1.00\nw = 0.34\n",
         ""},
        {{"a = 5", "a*2", "b", "3*4 = c", "c"}, "5\n10\n\n12\n\n", ""}, // a letter alone empties
        {{"int(x,3,1)", "nul(x^2+1,0,-1,1)", "nul(x^2-2,0,0,2)"},
         " Fehler \n Fehler \nz = 1.41\n",
         "message: 3,1...2\n"},
        {{"pfz(2147483647)", "ab = 3"}, "z = 2147483647*1\n Fehler\n", ""},
        {{"2+\xC3\xA4"}, " Fehler \n", ""}, // UTF-8 in, an umlaut is no part of a formula
    };
    for (const ToolRun& run : runs) {
        const std::string what = run.entries.join(QStringLiteral(" | ")).toStdString();
        QProcess p;
        p.start(QString::fromUtf8(kQuadrixTool), QStringList{QStringLiteral("calc")} + run.entries);
        ASSERT_TRUE(p.waitForFinished(20000)) << what;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(p.exitCode(), 0) << what;
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), run.out.toStdString()) << what;
        EXPECT_EQ(p.readAllStandardError().toStdString(), run.err.toStdString()) << what;
    }

    QProcess p;
    p.start(QString::fromUtf8(kQuadrixTool), {QStringLiteral("calc")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("Aufruf: quadrix calc"));
}

} // namespace
