// Saving and loading the panel's text: every kind of file comes back as it
// was written, and the save dialog's rules (blank text, last name, folder).

#include "panelrig.h"

#include "runner/quadrixpanel/panelfiles.h"
#include "system/textfile.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace runner::quadrixpanel;
using paneltest::PanelRig;

namespace {

// The four names cover txt, html, css and no extension at all, and each must take the same plain
// text path. The sample mixes umlauts, the euro sign, line ends and html tags, so a wrong code
// page, a lost carriage return or rendered markup would each show up.
TEST(PanelFiles, PlainFilesRoundTripAsWindows1252WithCrLf) {
    headless::guiApplication();
    QTemporaryDir dir;
    const QString text = QStringLiteral("// Fläche größer €\n.a = 3\n<html><b>x</b></html>");
    for (const char* name : {"skript.txt", "seite.html", "stil.css", "ohne"}) {
        SCOPED_TRACE(name);
        QTextDocument written;
        written.setPlainText(text);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(PanelFiles::writeFile(path, written));
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // In Windows-1252 ä is E4, ö is F6, ß is DF and € is 80, each a single byte where UTF-8
        // would need two or three. The literal is split after \xe4 and \xdf because the "c" and
        // "e" that follow are hex digits and would be taken into the escape.
        EXPECT_TRUE(bytes.startsWith("// Fl\xe4"
                                     "che gr\xf6\xdf"
                                     "er \x80\r\n"));
        // A fresh document, so the text and the default font checked below can only come from
        // readFile.
        QTextDocument read;
        ASSERT_TRUE(PanelFiles::readFile(path, read));
        EXPECT_EQ(read.toPlainText(), text) << "html is the panel's plain text, not rendered";
        EXPECT_EQ(read.defaultFont().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(read.defaultFont().pointSize(), 10);
        EXPECT_TRUE(read.defaultFont().bold());
    }
}

TEST(PanelFiles, RtfRoundTripKeepsTheFormats) {
    headless::guiApplication();
    QTemporaryDir dir;
    QTextDocument written;
    QTextCursor cursor(&written);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontItalic(true);
    red.setFontFamilies({QStringLiteral("Courier New")});
    red.setFontPointSize(12);
    cursor.insertText(QStringLiteral("Übung"), red);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("kor(10,2)"));
    // The upper case extension is deliberate: the formats checked below survive only if RTF is
    // recognised whatever its case.
    const QString path = dir.filePath(QStringLiteral("panel.RTF"));
    ASSERT_TRUE(PanelFiles::writeFile(path, written));
    QTextDocument read;
    ASSERT_TRUE(PanelFiles::readFile(path, read));
    EXPECT_EQ(read.toPlainText(), QStringLiteral("Übung\nkor(10,2)"));
    QTextCursor first(read.firstBlock());
    // A cursor's charFormat describes the character before it, so one step to the right makes it
    // report the format of "Ü".
    first.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(first.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(first.charFormat().fontItalic());
}

// Reading and writing are each tried with txt and rtf, so both the plain and the RTF path must
// report failure through their return value.
TEST(PanelFiles, FailuresAreReportedAndNothingIsLost) {
    headless::guiApplication();
    QTemporaryDir dir;
    QTextDocument document;
    EXPECT_FALSE(PanelFiles::readFile(dir.filePath(QStringLiteral("fehlt.rtf")), document));
    EXPECT_FALSE(PanelFiles::readFile(dir.filePath(QStringLiteral("fehlt.txt")), document));
    document.setPlainText(QStringLiteral("x"));
    // The folder "kein" does not exist, and opening a file for writing creates no folders, so the
    // write must fail.
    EXPECT_FALSE(PanelFiles::writeFile(dir.filePath(QStringLiteral("kein/ordner.txt")), document));
    EXPECT_FALSE(PanelFiles::writeFile(dir.filePath(QStringLiteral("kein/ordner.rtf")), document));

    // Two answers are queued because a new PanelFiles has no last name: the first goes to the name
    // question, the second is the path from the save dialog.
    platform::ScriptedDialogs dialogs(
        {QStringLiteral("ordner.txt"), dir.filePath(QStringLiteral("kein/ordner.txt"))});
    PanelFiles files;
    EXPECT_EQ(files.save(dialogs, document, QStringLiteral("mskript.txt")), PanelFiles::Result::Failed);
    // The name question does not count as a message, so the error is the only entry here, and it
    // is the last record of all.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Daten-Fehler")});
    EXPECT_EQ(dialogs.records().back().caption, QStringLiteral("Problem"));
}

TEST(PanelFiles, SaveSkipsBlankTextAndProposesTheLastName) {
    headless::guiApplication();
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    PanelFiles files;
    files.panelFolder = dir.path();
    QTextDocument document;
    document.setPlainText(QStringLiteral("  \n \n"));
    // Text of only spaces and line ends counts as blank: save returns Cancelled before it opens a
    // dialog, which is why no answer is queued.
    EXPECT_EQ(files.save(dialogs, document, QStringLiteral("mskript.txt")), PanelFiles::Result::Cancelled);
    EXPECT_TRUE(dialogs.records().empty());

    document.setPlainText(QStringLiteral("end."));
    files.lastFileName = QStringLiteral("alt.rtf");
    dialogs.addAnswer(dir.filePath(QStringLiteral("neu.rtf")));
    EXPECT_EQ(files.save(dialogs, document, QStringLiteral("mskript.txt")), PanelFiles::Result::Done);
    ASSERT_EQ(dialogs.records().size(), 1u) << "no name question with a last name";
    EXPECT_EQ(dialogs.records()[0].kind, platform::ScriptedDialogs::Kind::SaveFile);
    QFile saved(dir.filePath(QStringLiteral("neu.rtf")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf1"));
    // Only the bare file name is remembered, without its folder, and it replaces the earlier
    // "alt.rtf".
    EXPECT_EQ(files.lastFileName, QStringLiteral("neu.rtf"));
}

// F7 then F8 on the panel: what was saved as rtf comes back into the panel.
TEST(PanelFiles, SaveThenLoadThroughThePanelKeys) {
    for (const char* name : {"runde.txt", "runde.rtf"}) {
        SCOPED_TRACE(name);
        // A new rig for each format starts without a remembered file name, so F7 asks for the name
        // again and uses up the answer "x".
        PanelRig rig;
        rig.panel.startPage(QStringLiteral("kor(10,2)\npen(2,2)\n    z = 12.00\nend."));
        const QString path = rig.path(QString::fromLatin1(name));
        rig.dialogs().setAnswers({QStringLiteral("x"), path});
        rig.panel.keyUp(Qt::Key_F7, {});
        // Other text goes in between, so the lines checked after F8 must have come from the file.
        rig.panel.startPage(QStringLiteral("anderes"));
        // The empty answer is used up by the hint shown at the first load; the path then goes to
        // the file dialog.
        rig.dialogs().setAnswers({QString(), path});
        rig.panel.keyUp(Qt::Key_F8, {});
        // Loading also compresses: the indented result "z = 12.00" leaves one empty line, and a
        // line with a single blank is added at the end.
        EXPECT_EQ(rig.panel.lines(), (QStringList{"kor(10,2)", "pen(2,2)", "", "end.", " "}));
    }
}

} // namespace
