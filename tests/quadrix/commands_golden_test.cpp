// The golden scripts of the commands (tests/data/quadrix/golden/commands):
// each case is a script, the answers for its boxes and what must hold after
// the run with the real dispatcher (the text, the boxes' echo lines, state items).

#include "commandrig.h"

#include "quadrix/quadrixpaths.h"
#include "quadrix/scriptrunner.h"
#include "quadrix/statereport.h"
#include "system/textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace {

// A case file is cut into named sections. A section that is present but empty differs from one
// that is missing: an empty "messages" section demands that no box echoed a line, while a missing
// one leaves the echo unchecked. The same holds for "text".
struct GoldenCase {
    QString name;
    std::map<QString, QStringList> sections; // "script", "answers", "text", "messages", "state"
    bool has(const QString& s) const { return sections.count(s) > 0; }
    // std::map::at throws on a missing key, so has() is asked first; a case without "answers" then
    // runs with an empty answer list.
    QStringList section(const QString& s) const { return has(s) ? sections.at(s) : QStringList{}; }
};

// Sorting by name keeps the cases in the same order on every run. Lines above a file's first "== "
// header belong to no section and are dropped.
std::vector<GoldenCase> commandCases() {
    std::vector<GoldenCase> cases;
    const QDir dir(QStringLiteral(QUADRIX_GOLDEN_DIR "/commands"));
    for (const QString& file : dir.entryList({QStringLiteral("cmd_*.case")}, QDir::Files, QDir::Name)) {
        GoldenCase c;
        c.name = QFileInfo(file).baseName();
        QString current;
        for (const QString& line :
             platform::splitLines(platform::readTextFileAnyEncoding(dir.filePath(file)))) {
            if (line.startsWith(QStringLiteral("== "))) {
                current = line.mid(3).trimmed();
                // operator[] creates the entry even if no line follows the header, which is what
                // makes has() true for an empty section.
                c.sections[current];
            } else if (!current.isEmpty()) {
                c.sections[current] << line;
            }
        }
        cases.push_back(c);
    }
    return cases;
}

} // namespace

TEST(CommandGoldenScripts, EveryCaseGivesItsTextMessagesAndState) {
    const std::vector<GoldenCase> cases = commandCases();
    // A wrong folder would give an empty list, and the loop below would pass without checking a
    // case.
    ASSERT_GE(cases.size(), 10u);
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QTemporaryDir dataFolder;
        ASSERT_TRUE(dataFolder.isValid());
        commandtest::CommandRig rig;
        rig.area.dataFolder = dataFolder.path();
        QString echoed;
        QTextStream echo(&echoed);
        rig.dialogs.echoTo(&echo);
        rig.dialogs.setAnswers(c.section(QStringLiteral("answers")));
        rig.area.richEdit1.setLines(c.section(QStringLiteral("script")));
        quadrix::ScriptRunner(rig.session).RunScript();
        EXPECT_FALSE(rig.state.scriptRunning);
        if (c.has(QStringLiteral("text"))) {
            EXPECT_EQ(rig.area.richEdit1.lines(), c.section(QStringLiteral("text")));
        }
        // Skipping empty parts removes the piece after the last newline, but blank echo lines too,
        // so a "messages" section must not contain blank lines.
        const QStringList echoLines = echoed.split(u'\n', Qt::SkipEmptyParts);
        if (c.has(QStringLiteral("messages"))) {
            EXPECT_EQ(echoLines, c.section(QStringLiteral("messages")));
        }
        const QStringList state = quadrix::StateLines(rig.session);
        // State items are a subset check: each must equal a whole state line, while their order
        // and further lines do not matter.
        for (const QString& item : c.section(QStringLiteral("state")))
            EXPECT_TRUE(state.contains(item)) << item.toStdString() << "\n"
                                              << state.join(u'\n').toStdString();
    }
}
