/*
 * Reads RTF into a QTextDocument and checks the text, formats and pictures that arrive there. Two
 * fixture files stand for real documents, short literals cover single control words, and
 * truncated, altered or deeply nested input checks that reading ends with the usable text kept.
 * The tests create the GUI application first, then fill a fresh document and query it through
 * helpers that find a place by a word in its text. Such a word therefore has to occur first at the
 * place that is meant.
 */
#include "richtext/rtfreader.h"

#include "richtext/richtextfixtures.h"
#include "support/headlessapp.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <gtest/gtest.h>

using namespace richtext;

namespace {

// Pictures in a document need a GUI application (offscreen in the tests).
QGuiApplication& application() { return headless::guiApplication(); }

// The character format at the first occurrence of `word`.
QTextCharFormat formatOf(QTextDocument& doc, const QString& word) {
    // The search ignores case and takes the first match. QTextCursor::charFormat describes the
    // character before the cursor, so the cursor goes one past the start of the match to get the
    // format of its first character. A word that is not found is recorded as a failure and the
    // test goes on.
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor c(&doc);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

Qt::Alignment alignmentOf(QTextDocument& doc, const QString& word) {
    // The mask drops the vertical bits, so callers can compare with == against one horizontal
    // value.
    return doc.find(word).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// A picture sits in the text as a character with an image format, so walking the fragments of each
// block finds the pictures in document order.
QList<QTextImageFormat> images(QTextDocument& doc) {
    QList<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) out << it.fragment().charFormat().toImageFormat();
    return out;
}

QTextDocument* read(const QString& fixture, QTextDocument& doc) {
    EXPECT_TRUE(readRtfFile(QStringLiteral(RICHTEXT_FIXTURES "/") + fixture, doc)) << fixture.toStdString();
    return &doc;
}

} // namespace

TEST(RtfReader, LibreOfficeDocumentArrivesWithTextSizesStylesAndPicture) {
    application();
    QTextDocument doc;
    read(QStringLiteral("libreoffice.rtf"), doc);
    const QString plain = doc.toPlainText();
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Grüße aus Köln: fett kursiv unterstrichen\n")))
        << plain.toStdString();
    EXPECT_TRUE(doc.toRawText().contains(QStringLiteral("Spalte1\tSpalte2\u2028Zeile zwei € – ΩŁ")))
        << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("Normal")));      // style sheet skipped
    EXPECT_FALSE(plain.contains(QStringLiteral("LibreOffice"))); // generator skipped
    EXPECT_FALSE(plain.contains(QStringLiteral("wzName")));      // picture properties skipped

    EXPECT_EQ(formatOf(doc, QStringLiteral("fett")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(doc, QStringLiteral("Grüße")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("kursiv")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("unterstrichen")).fontUnderline());
    EXPECT_EQ(formatOf(doc, QStringLiteral("rot")).foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(formatOf(doc, QStringLiteral("groß")).fontPointSize(), 20.0);
    EXPECT_DOUBLE_EQ(formatOf(doc, QStringLiteral("rot")).fontPointSize(), 12.0);
    EXPECT_EQ(formatOf(doc, QStringLiteral("markiert")).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(formatOf(doc, QStringLiteral("Courier")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(formatOf(doc, QStringLiteral("rot")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Liberation Serif")});
    EXPECT_EQ(alignmentOf(doc, QStringLiteral("Mitte")), Qt::AlignHCenter);
    EXPECT_EQ(alignmentOf(doc, QStringLiteral("Rechts")), Qt::AlignRight);
    EXPECT_EQ(alignmentOf(doc, QStringLiteral("Spalte1")), Qt::AlignLeft);

    // The PNG is inserted once (the metafile alternative is skipped), at its goal size.
    const auto pics = images(doc);
    ASSERT_EQ(pics.size(), 1);
    // 120 / 15 * 2.4 = 19.2, the width at which the picture is shown. The stored image below keeps
    // its own 8 by 6 pixels, so scaling belongs to the format and not to the image data.
    EXPECT_NEAR(pics[0].width(), 120 / 15.0 * 2.4, 0.01);
    // The format holds just a name; the pixels are a resource of the document under that name. If
    // they were not registered, the image would be null.
    const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(pics[0].name())).value<QImage>();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(8, 6));
    EXPECT_EQ(img.pixelColor(3, 3), QColor(255, 0, 0));
}

TEST(RtfReader, PandocDocument) {
    application();
    QTextDocument doc;
    read(QStringLiteral("pandoc.rtf"), doc);
    const QString plain = doc.toPlainText();
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Grüße aus Köln: fett kursiv unterstrichen\n")))
        << plain.toStdString();
    EXPECT_TRUE(doc.toRawText().contains(QStringLiteral("Zeile eins\u2028Zeile zwei € – ΩŁ")))
        << plain.toStdString();
    EXPECT_EQ(formatOf(doc, QStringLiteral("fett")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("kursiv")).fontItalic());
    EXPECT_FALSE(formatOf(doc, QStringLiteral("aus")).fontItalic()); // groups end their formats
    EXPECT_EQ(formatOf(doc, QStringLiteral("Grüße")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Helvetica")});
    ASSERT_EQ(images(doc).size(), 1);
    // 160 / 15 = 10.67, so the width is not rounded to whole pixels.
    EXPECT_NEAR(images(doc)[0].width(), 160 / 15.0, 0.01);
}

TEST(RtfReader, CodePagesUnicodeAndSpecialCharacters) {
    application();
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1\ansi \'e4\'f6\'fc\'df\'80\'96})", "äöüß€–"},           // 1252 by default
        {R"({\rtf1\ansi\ansicpg1250 \'b3\'9a})", "łš"},                   // the document's code page
        {R"({\rtf1{\fonttbl{\f0\fcharset238 Arial CE;}}\f0 \'b3})", "ł"}, // the font's charset
        {R"({\rtf1 A\u8364?B\uc2\u937xyC\uc0\u321 D})", "A€BΩCŁD"},       // skip counts
        {R"({\rtf1 x\tab y\line z\~w\emdash\bullet})", "x\ty\u2028z\u00a0w—•"},
        {R"({\rtf1 a{\*\unknown hidden}b{\*\fldinst HYPERLINK "x"}{\fldrslt c}})", "abc"},
        {R"({\rtf1 1\par 2\par})", "1\n2\n"},
        {R"({\rtf1 \{\}\\})", "{}\\"},
        {"{\\rtf1 a\\bin3 {}}b}", "ab"},                                            // binary data is skipped
        {R"({\rtf1 \trowd\cellx1000\cellx2000 A\cell B\cell\row C})", "A\tB\t\nC"}, // a table row
        {R"({\rtf1 {\listtext\'95\tab}Punkt})", "•\tPunkt"}, // the bullet of a list item
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        readRtf(QByteArray(c.rtf), doc);
        EXPECT_EQ(doc.toRawText(),
                  QString::fromUtf8(c.text).replace(QLatin1Char('\n'), QChar::ParagraphSeparator))
            << c.rtf;
    }
}

TEST(RtfReader, SuperscriptAndSubscript) {
    application();
    QTextDocument doc;
    readRtf(QByteArray(R"({\rtf1 x{\super 2} H{\sub 2}O \super a\nosupersub b})"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("x2 H2O ab"));
    // "2 " and "2O" tell the two digits apart; a search for "2" alone would find the superscript
    // both times.
    EXPECT_EQ(formatOf(doc, QStringLiteral("2 ")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(doc, QStringLiteral("2O")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(doc, QStringLiteral("b")).verticalAlignment(), QTextCharFormat::AlignNormal);
}

TEST(RtfReader, DamagedInputShowsWhatItCan) {
    application();
    struct Case {
        QByteArray rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 Anfang {\\b fett", "Anfang fett"},     // truncated
        {"{\\rtf1 a}}}}} danach", "a"},                  // too many closing braces
        {"{\\rtf1 x\\'", "x"},                           // \' without digits
        {"{\\rtf1 x\\'zz y}", "x y"},                    // not hex
        {"{\\rtf1 x\\u99999999999999 y}", "x\ufffd"},    // no such character (its '?' skipped)
        {"{\\rtf1 \\fs-5 x\\fs99999999 y}", "xy"},       // absurd sizes
        {"{\\rtf1 {\\pict\\pngblip 89504e47zz}t}", "t"}, // a broken picture is left out
        {"{\\rtf1 \\bin999999 x}", ""},                  // binary longer than the file
        {"Kein RTF: \xe4", "Kein RTF: ä"},               // plain 1252 text
        {"", ""},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        readRtf(c.rtf, doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.rtf.constData();
    }
    // Deep nesting neither crashes nor loses the text around it.
    QByteArray deep = "{\\rtf1 vor" + QByteArray(100000, '{') + "mitte" + QByteArray(100000, '}') + "nach}";
    // A reader that called itself for each of the 100000 open groups could run out of stack. Only
    // the start and the end of the text are checked.
    QTextDocument doc;
    readRtf(deep, doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("vormitte")));
    EXPECT_TRUE(doc.toPlainText().endsWith(QStringLiteral("nach")));
}

TEST(RtfReader, EveryTruncationOfARealDocumentReadsAPrefixOfItsText) {
    application();
    QFile f(QStringLiteral(RICHTEXT_FIXTURES "/libreoffice.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    QTextDocument full;
    readRtf(whole, full);
    const QString text = full.toRawText();
    // Cut before every group and control word (a cut inside a word changes the word itself).
    for (qsizetype cut = 5; cut < whole.size(); ++cut) {
        const char c = whole[cut];
        if (c != '\\' && c != '{' && c != '}') continue;
        QTextDocument doc;
        readRtf(whole.left(cut), doc);
        const QString part = doc.toRawText();
        EXPECT_TRUE(text.startsWith(part)) << "cut at " << cut << ": " << part.toStdString();
    }
    // Bytes changed all over the rest of the file: read without a crash, the start stays.
    const qsizetype start = whole.indexOf("unterstrichen}") + 14;
    // The search text is 14 bytes long, so start is just behind it. If it is not found, indexOf
    // gives -1 and start would be 13, which this stops.
    ASSERT_GT(start, 14);
    // A fixed seed and wrapping 32-bit arithmetic give the same damage on each run, so a failing
    // round can be repeated.
    quint32 seed = 7;
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = whole;
        for (int i = 0; i < 20; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The remainder keeps the position between start and the last byte, so the text
            // checked below is not touched. The new value comes from the top 8 bits of the seed.
            // Each round damages a fresh copy while the seed runs on.
            damaged[start + qsizetype(seed % quint32(damaged.size() - start))] = char(seed >> 24);
        }
        QTextDocument doc;
        readRtf(damaged, doc);
        EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Grüße aus Köln: fett kursiv unterstrichen")))
            << round;
    }
}

// A paragraph of many format runs keeps all its text and its formats up to
// the reader's limit; beyond it the text goes on in the last format.
TEST(RtfReader, ManyFormatRunsKeepTheWholeText) {
    application();
    QByteArray rtf = "{\\rtf1\\ansi ";
    QString expected;
    // Each pass adds a plain a and a bold b, 120000 runs in one paragraph. The spaces only end the
    // control words and are not text, so the expected addition is "ab".
    for (int i = 0; i < 60000; ++i) {
        rtf += "a\\b b\\b0 ";
        expected += QStringLiteral("ab");
    }
    rtf += "}";
    QTextDocument doc;
    ASSERT_TRUE(readRtf(rtf, doc));
    EXPECT_EQ(doc.toPlainText(), expected);
    QTextCursor c(&doc);
    c.setPosition(2); // after the first "b"
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(3); // after the second "a"
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
}
