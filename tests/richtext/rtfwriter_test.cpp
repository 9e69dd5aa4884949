// The RTF writer: what it writes comes back through our reader with its text
// and formats, and LibreOffice (when installed) reads the same text.

#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"
#include "support/headlessapp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A stretch of text in one format. It serves twice: build writes it into a document, and the round
// trip compares what was read with the same fields.
struct TextRun {
    QString text;
    QString family;
    double points;
    bool bold, italic, underline;
    QColor colour;
};

// One paragraph per entry of `paragraphs`, each of its runs with its own format.
void build(QTextDocument& document, const std::vector<std::vector<TextRun>>& paragraphs) {
    QTextCursor cursor(&document);
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        // A new document already has one empty block, so the first paragraph goes into it. A block
        // inserted for p = 0 as well would shift the block numbers, which the round trip takes to
        // equal the index in `paragraphs`.
        if (p > 0) cursor.insertBlock();
        for (const TextRun& run : paragraphs[p]) {
            QTextCharFormat format;
            format.setFontFamilies({run.family});
            format.setFontPointSize(run.points);
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            format.setForeground(run.colour);
            cursor.insertText(run.text, format);
        }
    }
}

// The runs cover what can get lost on the way: characters inside and outside Windows-1252, the RTF
// signs { } and \, a half point size (9.5), a change of format within a paragraph, and an empty
// paragraph between full ones.
const std::vector<std::vector<TextRun>> kParagraphs = {
    {{"Grüße aus Wien: 5 € ", "Courier New", 12, true, false, false, Qt::black},
     {"kursiv", "Times New Roman", 9.5, false, true, false, QColor(200, 0, 0)}},
    {{"α + β = γ {x} \\ ", "Arial", 14, false, false, true, QColor(0, 0, 255)},
     {"fett unterstrichen", "Arial", 14, true, false, true, QColor(0, 128, 0)}},
    {},
    {{"Ende", "Courier New", 10, false, false, false, Qt::black}},
};

TEST(RtfWriter, EscapesTextAsWindows1252WithUnicodeForTheRest) {
    headless::guiApplication();
    QTextDocument document;
    build(document, kParagraphs);
    const QByteArray rtf = richtext::writeRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe")) << rtf.constData(); // ü, ß in 1252
    EXPECT_TRUE(rtf.contains("\\'80"));                            // € is 0x80 in 1252
    EXPECT_TRUE(rtf.contains("\\u945?"));                          // α is not in 1252
    // Unescaped, the braces would open and close a group and the backslash would start a control
    // word.
    EXPECT_TRUE(rtf.contains("\\{x\\} \\\\"));
    // Without the cast a signed char from 0x80 up would be negative and pass the comparison.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit text";
}

TEST(RtfWriter, RoundTripThroughOurReaderKeepsTextAndFormats) {
    headless::guiApplication();
    QTextDocument written;
    build(written, kParagraphs);
    QTextCursor centre(written.findBlockByNumber(1));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Merging changes the alignment alone and keeps the other properties of the block. Paragraph 0
    // stays as it was, so the check below also shows that centring does not spread to it.
    centre.mergeBlockFormat(centred);

    QTextDocument read;
    ASSERT_TRUE(richtext::readRtf(richtext::writeRtf(written), read));
    // The block count has to match before paragraphs are looked up by number.
    ASSERT_EQ(read.blockCount(), written.blockCount());
    EXPECT_EQ(read.toPlainText(), written.toPlainText());
    EXPECT_TRUE(read.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(read.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);

    for (size_t p = 0; p < kParagraphs.size(); ++p) {
        const QTextBlock block = read.findBlockByNumber(int(p));
        // Positions count from the start of the document in UTF-16 units, as QString::size does.
        // In paragraph 0 the first run has 20 units, so "kursiv" starts at 20 and its format is
        // read with the cursor at 21.
        int position = block.position();
        for (const TextRun& run : kParagraphs[p]) {
            QTextCursor at(&read);
            at.setPosition(position + 1); // the format of the run's first character
            const QTextCharFormat f = at.charFormat();
            SCOPED_TRACE(run.text.toStdString());
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), run.family);
            EXPECT_DOUBLE_EQ(f.fontPointSize(), run.points);
            // The weight is reduced to bold or not, so a bold that comes back somewhat lighter or
            // heavier still counts.
            EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, run.bold);
            EXPECT_EQ(f.fontItalic(), run.italic);
            EXPECT_EQ(f.fontUnderline(), run.underline);
            EXPECT_EQ(f.foreground().color(), run.colour);
            position += int(run.text.size());
        }
    }
}

TEST(RtfWriter, LibreOfficeReadsTheSameText) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    headless::guiApplication();
    QTextDocument written;
    build(written, kParagraphs);
    QTemporaryDir dir;
    ASSERT_TRUE(richtext::writeRtfFile(dir.filePath(QStringLiteral("panel.rtf")), written));
    QProcess office;
    office.setWorkingDirectory(dir.path());
    // A profile of its own inside the temporary folder keeps the conversion apart from the user's
    // settings and from a LibreOffice that is already open. It is removed together with the
    // folder.
    office.start(soffice,
                 {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(),
                  dir.filePath(QStringLiteral("panel.rtf"))});
    // False after two minutes or if the program could not be started. The exit code is not looked
    // at; a failed conversion shows when panel.txt cannot be opened.
    ASSERT_TRUE(office.waitForFinished(120000));
    QFile text(dir.filePath(QStringLiteral("panel.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QString converted = QString::fromUtf8(text.readAll());
    // The exported text may start with a byte order mark and use \r\n, neither of which is in
    // toPlainText. Trimming then evens out line ends at the edges, while the empty paragraph in
    // the middle still has to match.
    converted.remove(QChar(0xFEFF));
    converted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(converted.trimmed(), written.toPlainText().trimmed());
}

} // namespace
