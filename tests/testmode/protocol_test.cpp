// The exam protocol: the name question, the protocol text, the printed lines,
// the PDF kept in the data folder (read back with pdftotext) and the row of
// the results table.

#include "fakehost.h"
#include "runner/testmode/examprotocol.h"

#include "support/headlessapp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace runner::testmode;
using testmodetest::FakeHost;
using testmodetest::loadPage;
using testmodetest::rtfPage;

namespace {

// A fixed moment, so that the file name and the date and time columns can be compared literally.
// It differs from the program's start time of 08:00:00, which shows which of the two ends up
// where.
const QDateTime kWhen(QDate(2024, 2, 1), QTime(9, 30, 5));

QString readAll(const QString& path) {
    QFile f(path);
    // A missing file gives a text naming the path, so a failed comparison shows the cause and an
    // absent file cannot pass for an empty one.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(f.readAll());
}

// An empty result means that the text could not be read, and the callers then skip their checks of
// the PDF. The ending NOTFOUND is what CMake leaves when it does not find a program.
QString pdfText(const QString& path) {
    const QString program = QStringLiteral(PDFTOTEXT_PROGRAM);
    if (program.isEmpty() || program.endsWith(QLatin1String("NOTFOUND"))) return {};
    QProcess p;
    // -layout keeps the words of a printed line together, and the final "-" sends the text to
    // standard output, where it is read below.
    p.start(program, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Exam {
    QTemporaryDir data;
    FakeHost host;
    expression::VariableTable variables;
    // Declared after host and variables because it is built on references to them: members are
    // built in this order and destroyed in reverse.
    TestMode mode{host, variables};
    QTextDocument page;

    Exam() {
        headless::guiApplication();
        mode.startProtocol(QStringLiteral("lumashow"), QStringLiteral("01.02.2024 08:00:00"));
        mode.startShow();
        host.showFacts.askShow = true;
        host.showFacts.examMode = true;
        // The page index appears unchanged in the protocol, so index 2 becomes "2. Aufgabe".
        host.showFacts.pageIndex = 2;
        host.showFacts.programFileName = QStringLiteral("lumashow");
        host.showFacts.startDateTime = QStringLiteral("01.02.2024 08:00:00");
        host.showFacts.showName = QStringLiteral("erdkunde");
        host.showFacts.dataFolder = data.path();
        // One page answered: 1 of 2.
        loadPage(page, rtfPage("[Wien] [Rom]"));
        // The second field stays empty and counts as wrong, which gives 1 of 2 and the 50.00 % in
        // the protocol and in the row.
        mode.prepareGapTest(page);
        mode.setFieldText(0, QStringLiteral("Wien"));
        mode.evaluateGaps();
        // Drops the message of the evaluation, so that the records hold only what
        // writeExamProtocol brings up.
        host.scripted.clear();
    }
    QString csv() const { return readAll(QDir(data.path()).filePath(QStringLiteral("ergebnisse.csv"))); }
};

const QStringList kProtocol{" ",
                            "lumashow",
                            "01.02.2024 08:00:00",
                            " ",
                            "2. Aufgabe, Richtige Antworten: 1 von 2",
                            " ",
                            "Richtige Lücken-Antworten: 1 von 2",
                            "Ergebnis: 50.00 %",
                            " ",
                            "lumashow",
                            "01.02.2024 08:00:00",
                            " ",
                            "Name: Müller, Anna",
                            " "};

const QString kHeader = QStringLiteral(
    "datum;zeit;name;show;luecken_richtig;luecken_gesamt;klicks_richtig;klicks_gesamt;prozent\r\n");

TEST(ExamProtocol, NameTextPrintPdfAndResultsRow) {
    Exam e;
    // The first answer is only blanks and must not be accepted as a name. The second is stored
    // without its outer blanks.
    e.host.scripted.setAnswers({QStringLiteral("   "), QStringLiteral(" Müller, Anna ")});
    e.mode.writeExamProtocol(kWhen);

    const auto& records = e.host.scripted.records();
    ASSERT_EQ(records.size(), 3u); // the empty name is asked again, then the print
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(records[i].kind, platform::ScriptedDialogs::Kind::Input);
        EXPECT_EQ(records[i].caption, QStringLiteral("Test"));
        EXPECT_EQ(records[i].text, QStringLiteral(" Familienname, Vorname eingeben "));
    }
    EXPECT_EQ(e.mode.protocol(), kProtocol);

    ASSERT_EQ(e.host.scripted.printed().size(), 1u);
    const platform::PrintJob& job = e.host.scripted.printed()[0];
    EXPECT_EQ(job.fontPointSize, 10);
    // Two lines with nothing but the margin come first, then the protocol with four blanks before
    // each line, which makes 16 lines from 14.
    QStringList printed{"    ", "    "};
    for (const QString& line : kProtocol)
        printed << "    " + line;
    EXPECT_EQ(job.lines, printed);

    EXPECT_EQ(e.csv(),
              kHeader + QStringLiteral("2024-02-01;09:30:05;\"Müller, Anna\";erdkunde;1;2;0;0;50,00\r\n")
                            .replace(QStringLiteral("\"Müller, Anna\""), QStringLiteral("Müller, Anna")));

    const QString pdf =
        QDir(e.data.path()).filePath(QStringLiteral("protokolle/2024-02-01_09-30-05_Müller_Anna.pdf"));
    EXPECT_EQ(e.mode.lastProtocolPdf(), pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    // Everything that does not need the PDF's text has been checked by now, so skipping here loses
    // only the comparison of its lines.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* line : {"2. Aufgabe, Richtige Antworten: 1 von 2", "Richtige Lücken-Antworten: 1 von 2",
                             "Ergebnis: 50.00 %", "Name: Müller, Anna"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST(ExamProtocol, APrinterThatFailsLosesNothing) {
    Exam e;
    e.host.scripted.setPrintResult(platform::PrintResult::NoPrinter);
    e.host.scripted.setAnswers({QStringLiteral("Kim")});
    e.mode.writeExamProtocol(kWhen);
    ASSERT_FALSE(e.host.scripted.records().empty());
    // The printer message is the last dialog, and the PDF exists nonetheless: a failed print must
    // not keep the protocol from being stored.
    const auto& last = e.host.scripted.records().back();
    EXPECT_EQ(last.text, QStringLiteral(" KEIN Druckerzugriff ! "));
    EXPECT_EQ(last.caption, QStringLiteral("Problem"));
    EXPECT_TRUE(QFile::exists(e.mode.lastProtocolPdf()));
    // Esc keeps the default name; a second exam in the same second gets its own file, one header.
    e.mode.writeExamProtocol(kWhen);
    EXPECT_TRUE(e.mode.lastProtocolPdf().endsWith(QStringLiteral("2024-02-01_09-30-05_xxx_yyy.pdf")));
    // The second row is appended below the first. Writing a protocol does not reset the counters,
    // so both rows show 1 of 2.
    EXPECT_EQ(e.csv(), kHeader + QStringLiteral("2024-02-01;09:30:05;Kim;erdkunde;1;2;0;0;50,00\r\n") +
                           QStringLiteral("2024-02-01;09:30:05;xxx, yyy;erdkunde;1;2;0;0;50,00\r\n"));
}

TEST(ExamProtocol, WithoutADataFolderItStillPrints) {
    Exam e;
    // Without a folder there is no place for the PDF and the row. That gives exactly one message,
    // and the print job must still be sent.
    e.host.showFacts.dataFolder.clear();
    e.mode.writeExamProtocol(kWhen);
    EXPECT_EQ(e.host.scripted.messages().size(), 1);
    EXPECT_TRUE(
        e.host.scripted.messages()[0].startsWith(QStringLiteral("Das Prüfungsprotokoll konnte nicht")));
    EXPECT_EQ(e.host.scripted.printed().size(), 1u);
}

TEST(ExamProtocol, ClickShowLines) {
    Exam e;
    e.host.showFacts.askShow = false;
    e.host.showFacts.clickQuizShow = true;
    e.mode.writeExamProtocol(kWhen);
    EXPECT_EQ(e.mode.protocol().mid(5, 3), QStringList({" ", "Richtige Grafik-Klicks: 0 von 0", " "}));
    // The gap counters 1 and 2 are still written in a click show. Only the last column, the
    // percentage, is left empty.
    EXPECT_TRUE(e.csv().endsWith(QStringLiteral(";1;2;0;0;\r\n"))); // no click questions: no percent
}

TEST(PrintedLines, HashLinesBreakThePage) {
    // A line with nothing but "#" and blanks becomes a form feed. The new page then starts with
    // one margin line, where the first page has two.
    const QStringList printed = printedProtocolLines({"eins", "  # ", "zwei"});
    EXPECT_EQ(printed, QStringList({"    ", "    ", "    eins", "\f", "    ", "    zwei"}));
    headless::guiApplication();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    ASSERT_TRUE(writeProtocolPdf(printed, pdf));
    const QString text = pdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // pdftotext ends a page with a form feed, so the first one in the text marks the break, and
    // the two words must lie on either side of it.
    const qsizetype breakAt = text.indexOf(QLatin1Char('\f'));
    ASSERT_GE(breakAt, 0);
    EXPECT_LT(text.indexOf(QStringLiteral("eins")), breakAt);
    EXPECT_GT(text.indexOf(QStringLiteral("zwei")), breakAt);
}

TEST(ResultRows, FieldsASpreadsheetReadsSafely) {
    // A field with ";" or a quote is put in quotes and its inner quotes are doubled. A leading "="
    // or "-" gets an apostrophe first, so that a spreadsheet takes it as text and not as a
    // formula: "-1" becomes "'-1", which needs no quotes.
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"Müller, Anna", "Müller, Anna"},
        {"A;B", "\"A;B\""},
        {"Ein \"Zitat\"", "\"Ein \"\"Zitat\"\"\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"-1", "'-1"},
    };
    for (const auto& c : cases) {
        ResultRow row;
        row.when = kWhen;
        row.name = QString::fromUtf8(c.name);
        row.show = QStringLiteral("s");
        // 66.666... is rounded to two decimals and written with a comma as 66,67.
        row.percent = 2.0 / 3 * 100;
        EXPECT_EQ(resultRowText(row), QStringLiteral("2024-02-01;09:30:05;") + QString::fromUtf8(c.field) +
                                          QStringLiteral(";s;0;0;0;0;66,67"));
    }
    // Leading dots and slashes disappear and the inner slash becomes an underscore, so the part
    // cannot lead out of its folder. A name of which nothing is left becomes "unbenannt".
    EXPECT_EQ(safeFileNamePart(QStringLiteral("../../etc/passwd")), QStringLiteral("etc_passwd"));
    EXPECT_EQ(safeFileNamePart(QStringLiteral(" ; ")), QStringLiteral("unbenannt"));
}

} // namespace
