// The golden scripts: each case holds a script, the answers for its boxes and
// what must hold after the run (the text, the boxes' echo lines, state items).
// Every case runs through the engine; the cases marked "# tool" also run
// through the real quadrix program, which must give the same answer.

#include "quadrix/quadrixpaths.h"
#include "quadrix/quadrixtool.h"
#include "quadrix/scriptrunner.h"
#include "quadrix/statereport.h"
#include "rig.h"
#include "system/textfile.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// `section` returns an empty list for a missing section, so only `has` can tell it from one that
// is present but empty. expectOutcome relies on that difference.
struct GoldenCase {
    QString name;
    bool throughTool = false;
    std::map<QString, QStringList> sections; // "script", "answers", "text", "messages", "state"
    bool has(const char* s) const { return sections.count(QString::fromLatin1(s)) > 0; }
    QStringList section(const char* s) const {
        auto it = sections.find(QString::fromLatin1(s));
        return it == sections.end() ? QStringList{} : it->second;
    }
};

// A "== name" heading opens a section, and the lines after it belong to it until the next heading.
// Lines before the first heading are not stored, so "# tool" and remarks go there; inside a
// section they would become part of its content.
GoldenCase readCase(const QString& path) {
    GoldenCase c;
    c.name = QFileInfo(path).baseName();
    const QStringList lines = platform::splitLines(platform::readTextFileAnyEncoding(path));
    QString current;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("# tool"))) c.throughTool = true;
        if (line.startsWith(QStringLiteral("== "))) {
            current = line.mid(3).trimmed();
            // Naming the key creates the section even when nothing follows it. An empty "==
            // messages" then demands that no echo line appeared, whereas leaving the heading out
            // skips that check.
            c.sections[current];
        } else if (!current.isEmpty()) {
            c.sections[current] << line;
        }
    }
    return c;
}

std::vector<GoldenCase> allCases() {
    std::vector<GoldenCase> cases;
    const QDir dir(QStringLiteral(QUADRIX_GOLDEN_DIR));
    // entryList gives bare file names, hence the filePath. A missing directory yields an empty
    // list, not an error, so both golden tests check that they had cases to run.
    for (const QString& file : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name))
        cases.push_back(readCase(dir.filePath(file)));
    return cases;
}

// Text and messages must match as a whole, but only if the case has those sections. State items
// need only occur among the state lines, in any order, so a case names just the ones it is about.
void expectOutcome(const GoldenCase& c, const QStringList& text, const QStringList& echo,
                   const QStringList& state, const char* path) {
    if (c.has("text")) {
        EXPECT_EQ(text, c.section("text")) << c.name.toStdString() << " via " << path;
    }
    if (c.has("messages")) {
        EXPECT_EQ(echo, c.section("messages")) << c.name.toStdString() << " via " << path;
    }
    for (const QString& item : c.section("state"))
        EXPECT_TRUE(state.contains(item))
            << c.name.toStdString() << " via " << path << ": " << item.toStdString();
}

} // namespace

TEST(GoldenScriptTest, EveryCaseThroughTheEngine) {
    const std::vector<GoldenCase> cases = allCases();
    ASSERT_FALSE(cases.empty());
    for (const GoldenCase& c : cases) {
        quadrixtest::Rig rig;
        // The answers must be in place before RunScript, since the boxes are asked during the run.
        rig.dialogs.setAnswers(c.section("answers"));
        rig.setText(c.section("script"));
        quadrix::ScriptRunner(rig.session).RunScript();
        EXPECT_FALSE(rig.state.scriptRunning) << c.name.toStdString();
        EXPECT_FALSE(rig.state.scriptErrorFlag) << c.name.toStdString();
        expectOutcome(c, rig.lines(), rig.echoLines(), quadrix::StateLines(rig.session), "engine");
    }
}

TEST(GoldenScriptTest, ToolCasesThroughTheQuadrixProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int ran = 0;
    for (const GoldenCase& c : allCases()) {
        if (!c.throughTool) continue;
        ++ran;
        const QString script = dir.filePath(c.name + QStringLiteral(".txt"));
        const QString answers = dir.filePath(c.name + QStringLiteral(".answers"));
        const QString state = dir.filePath(c.name + QStringLiteral(".state"));
        ASSERT_TRUE(platform::writeCp1252Lines(script, c.section("script"))); // a 1252 CR LF file
        ASSERT_TRUE(platform::writeCp1252Lines(answers, c.section("answers")));
        QProcess tool;
        tool.start(QStringLiteral(QUADRIX_TOOL), {QStringLiteral("run"), QStringLiteral("--answers"), answers,
                                                  QStringLiteral("--state"), state, script});
        // waitForFinished also returns false when the program could not be started, so the test
        // stops here before it reads any output.
        ASSERT_TRUE(tool.waitForFinished(30000)) << c.name.toStdString();
        // Exit 3 exactly when the engine's run of the case ends with the error flag set.
        quadrixtest::Rig rig;
        rig.dialogs.setAnswers(c.section("answers"));
        rig.setText(c.section("script"));
        // This second run, in a rig of its own, only supplies the expected exit code; its text is
        // not compared.
        const bool endedWithError = quadrix::ScriptRunner(rig.session).RunScript();
        EXPECT_EQ(tool.exitCode(), endedWithError ? 3 : 0) << c.name.toStdString();
        const QStringList out = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
        QStringList text = out;
        // Output of "a", "b" and a final line end splits into three entries, the last one empty.
        // Only that entry is removed, so blank lines at the end of the script's text still count.
        if (!text.isEmpty() && text.back().isEmpty()) text.removeLast();
        QStringList echo = QString::fromUtf8(tool.readAllStandardError()).split(u'\n');
        if (!echo.isEmpty() && echo.back().isEmpty()) echo.removeLast();
        const QStringList stateLines = platform::splitLines(platform::readTextFileAnyEncoding(state));
        expectOutcome(c, text, echo, stateLines, "tool");
    }
    EXPECT_GT(ran, 0);
}

TEST(QuadrixToolTest, StepEvaluatesOneLineAsF1Does) {
    // `line` counts from 0: the space point row passes 1 to evaluate "A(1,2,3)", its second line.
    // `out` is the whole text afterwards, not just the new results. In the MOD row -7 leaves -1,
    // with the sign of the dividend; that replaces the old "z = 9", while the state item z is
    // still 0.
    struct StepCase {
        const char* reason;
        QStringList script;
        int line;
        QStringList out;
        QStringList err;
        QStringList state; // items that must hold afterwards
    } cases[] = {
        {"the value follows the comment",
         {"a = 3*2  // test"},
         0,
         {"a = 3*2  // test = 6.00"},
         {},
         {"a = 6"}},
        {"a script-only command is refused in step mode",
         {"ROU(a,2)"},
         0,
         {"ROU(a,2)"},
         {"message:  Auswertungsfehler ! "},
         {}},
        {"old results go, the command loses its blanks",
         {"MOD( -7 , 3 )  // rest", "    z = 9", "", "", ".e = z"},
         0,
         {"MOD(-7,3)", "    z = -1", "", ".e = z"},
         {},
         {"z = 0"}},
        {"a space point",
         {"x", "A(1,2,3)"},
         1,
         {"x", "A(1,2,3)"},
         {},
         {"A = (0, 0)", "A3 = (1, 2, 3)", "SpaceMode = 1"}},
        {"a failing query", {"ab = 3"}, 0, {"ab = 3"}, {"message:  Auswertungs-Fehler "}, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const StepCase& c : cases) {
        const QString script = dir.filePath(QStringLiteral("step.txt"));
        const QString state = dir.filePath(QStringLiteral("step.state"));
        ASSERT_TRUE(platform::writeCp1252Lines(script, c.script));
        QProcess tool;
        tool.start(QStringLiteral(QUADRIX_TOOL), {QStringLiteral("step"), QStringLiteral("--state"), state,
                                                  script, QString::number(c.line)});
        ASSERT_TRUE(tool.waitForFinished(30000)) << c.reason;
        // A refused line also exits with 0; the refusal shows only as a message on the error
        // stream.
        EXPECT_EQ(tool.exitCode(), 0) << c.reason;
        QStringList out = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
        // split returns at least one entry even for empty output, so there is something to remove.
        // Blank lines inside the text are kept, while those on the error stream are skipped below.
        out.removeLast(); // after the final line end
        QStringList err = QString::fromUtf8(tool.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(out, c.out) << c.reason;
        EXPECT_EQ(err, c.err) << c.reason;
        const QStringList stateLines = platform::splitLines(platform::readTextFileAnyEncoding(state));
        for (const QString& item : c.state)
            EXPECT_TRUE(stateLines.contains(item)) << c.reason << ": " << item.toStdString();
    }
}

TEST(QuadrixToolTest, UsageErrorsAndUnreadableFiles) {
    // Exit code 2 stands for arguments the tool cannot use, such as a missing script, a screen of
    // "abc" or a line number below 0. A well-formed call whose script cannot be read gives 1.
    struct UsageCase {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"run"}, 2},
        {{"run", "--screen", "abc", "x.txt"}, 2},
        {{"step", "x.txt"}, 2},
        {{"step", "x.txt", "-1"}, 2},
        {{"run", "/nonexistent/script.txt"}, 1},
    };
    for (const UsageCase& c : cases) {
        QProcess tool;
        tool.start(QStringLiteral(QUADRIX_TOOL), c.args);
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
    }
}

TEST(QuadrixToolTest, PngIsThePictureForTheScreen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("p.txt"));
    // The assignment draws nothing, so the centre pixel can be expected to be white.
    ASSERT_TRUE(platform::writeCp1252Lines(script, {QStringLiteral(".a = 1")}));
    const std::pair<const char*, int> screens[] = {{"1024x768", 515}, {"1920x1080", 724}};
    for (const auto& [screen, side] : screens) {
        const QString png = dir.filePath(QStringLiteral("p.png"));
        QProcess tool;
        tool.start(QStringLiteral(QUADRIX_TOOL),
                   {QStringLiteral("run"), QStringLiteral("--screen"), QString::fromLatin1(screen),
                    QStringLiteral("--png"), png, script});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0);
        // QImage is null, with size 0 by 0, if the file is missing or unreadable, so the size
        // check also proves that a picture was written. Both rounds use the same file name, but a
        // picture left from the first has side 515 and would fail the second, which wants 724.
        const QImage picture(png);
        EXPECT_EQ(picture.size(), QSize(side, side)) << screen;
        EXPECT_EQ(picture.pixelColor(side / 2, side / 2), QColor(Qt::white)) << screen;
    }
}
