// quadrix check, the exit code of quadrix run, and --help of both tools.

#include "tools/toolpaths.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

ToolRun runTool(const char* tool, const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(tool), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString writeScript(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    std::ofstream(path.toStdString()) << text;
    return path;
}

// Three failing lines of different kinds, among lines that work and a command
// whose result lines are inserted above them (the numbers are the file's).
TEST(QuadrixCheck, ListsEachFailingLineWithItsFileLineAndReason) {
    QTemporaryDir dir;
    const QString script = writeScript(dir, "s.txt",
                                       "a = 2\r\n"
                                       "QUA(1,-3,2)\r\n"
                                       "b = (3+\r\n"
                                       "c = a*4\r\n"
                                       "A(1,2,3,4)\r\n"
                                       "seterror\r\n"
                                       "d = 5\r\n");
    const ToolRun run = runTool(QUADRIX_TOOL, {QStringLiteral("check"), script});
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("3\tb = (3+\tFormel nicht auswertbar\n"
                                      "5\tA(1,2,3,4)\tPunktangabe fehlerhaft\n"
                                      "6\tseterror\tFehlerflag gesetzt\n"));
}

TEST(QuadrixCheck, CleanScriptListsNothingAndAnEndlessLoopStillEnds) {
    QTemporaryDir dir;
    const ToolRun clean =
        runTool(QUADRIX_TOOL, {QStringLiteral("check"), writeScript(dir, "ok.txt", "a = 2\nb = a+1\n")});
    EXPECT_EQ(clean.code, 0);
    EXPECT_TRUE(clean.out.isEmpty());
    // A loop without end, a failing line inside: listed once, the run bounded.
    const ToolRun loop = runTool(
        QUADRIX_TOOL, {QStringLiteral("check"), writeScript(dir, "loop.txt", "_top\nb = (\ngoto(top)\n")});
    EXPECT_EQ(loop.code, 1);
    EXPECT_EQ(loop.out, QStringLiteral("2\tb = (\tFormel nicht auswertbar\n"));
    EXPECT_EQ(runTool(QUADRIX_TOOL, {QStringLiteral("check"), dir.filePath(QStringLiteral("none.txt"))}).code,
              2);
}

TEST(QuadrixRun, ExitsThreeWhenTheRunEndsWithTheErrorFlag) {
    QTemporaryDir dir;
    EXPECT_EQ(
        runTool(QUADRIX_TOOL, {QStringLiteral("run"), writeScript(dir, "e.txt", "a = 1\nseterror\n")}).code,
        3);
    // A failing formula alone leaves the flag clear; a run that stops at "end." keeps it.
    EXPECT_EQ(runTool(QUADRIX_TOOL, {QStringLiteral("run"), writeScript(dir, "f.txt", "b = (\n")}).code, 0);
    EXPECT_EQ(
        runTool(QUADRIX_TOOL, {QStringLiteral("run"), writeScript(dir, "g.txt", "seterror\nend.\n")}).code,
        3);
}

TEST(ToolHelp, BothToolsPrintTheirUsageOnStdoutAndExitZero) {
    for (const char* tool : {QUADRIX_TOOL, LUMASHOW_PACK_TOOL}) {
        const ToolRun run = runTool(tool, {QStringLiteral("--help")});
        EXPECT_EQ(run.code, 0) << tool;
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Aufruf"))) << tool;
        EXPECT_TRUE(run.out.contains(QStringLiteral("check"))) << tool;
    }
    EXPECT_EQ(runTool(LUMASHOW_PACK_TOOL, {QStringLiteral("bogus")}).code, 2);
}

} // namespace
