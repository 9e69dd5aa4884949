// The show checker: a table of broken show folders, each fault found once
// with its page, the exit codes of lumashow-pack check, a packed show, and
// what create warns about and prints.

#include "tools/pack/showchecker.h"
#include "tools/toolpaths.h"

#include "system/jpegdecoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The tests build small show folders in temporary directories and hold what the checker says about
// them against fixed German texts. The table test calls checker::checkShowFolder in-process and
// compares findings one by one, while the later tests start the lumashow-pack tool and look at its
// exit code, stdout and stderr. Both ways begin with writeFolder, which turns the picture markers
// in a file list into real or cut JPEG bytes. The temporary directory has to outlive each tool run
// that reads from it, and a packed show is created before it can be checked.
QByteArray jpeg() {
    // Encoded on the first call and kept, because many table rows write the same picture and a cut
    // picture asks for it twice.
    static const QByteArray bytes = [] {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        return platform::JpegDecoder().encode(picture);
    }();
    return bytes;
}

// A marker counts only when it is the whole content of a file; writeFolder writes any other bytes
// unchanged. A fixture must therefore not use one of these two texts as its real content.
const QByteArray kGood = QByteArrayLiteral("good-jpeg"); // replaced by a real JPEG when written
const QByteArray kCut = QByteArrayLiteral("cut-jpeg");   // replaced by the first half of one

// The table also writes these bytes under the name foto.jpg and expects no finding, so the content
// decides the format and not the suffix. The damaged variant keeps 40 bytes: the 8-byte PNG
// signature, the 25-byte header chunk and 7 bytes of what follows. It is still recognisable as
// PNG, hence "Bild beschädigt" and not "unbekanntes Bildformat".
QByteArray png() {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named here, since a buffer has no file suffix from which Qt could
    // derive it.
    picture.save(&buffer, "PNG");
    return bytes;
}

// The body goes in as raw RTF, so backslashes start control words and braces must balance. The
// blank after \ansi ends that control word; without it the first letters of the body would be read
// as part of it.
QByteArray richText(const char* body) {
    return QByteArrayLiteral("{\\rtf1\\ansi ") + body + QByteArrayLiteral("}");
}

// Returns void because ASSERT_TRUE needs that. A file that can't be opened ends only this
// function, so the calling test carries on with an incomplete folder and a recorded failure. Names
// are plain file names: only the folder itself is created, no directories below it.
void writeFolder(const QString& folder, const std::map<std::string, QByteArray>& files) {
    QDir().mkpath(folder);
    for (const auto& [name, content] : files) {
        // The names in the table are UTF-8 bytes, which fromStdString decodes;
        // "schnee\xE2\x98\x83.jpg" thus becomes a name with one character that Windows-1252 lacks.
        QFile file(QDir(folder).filePath(QString::fromStdString(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        // Half a JPEG still begins like one, so the checker is expected to call it damaged rather
        // than of unknown format.
        file.write(content == kGood ? jpeg() : content == kCut ? jpeg().left(jpeg().size() / 2) : content);
    }
}

// The severity is spelled "error" or "warning", and the page is compared whole, with the case as
// in archiv.txt. A finding about the show as a whole carries "-" as its page. Only the text is
// matched in part, so it should be long enough to tell one fault from another.
struct Expected {
    const char* severity;
    const char* page;
    const char* text; // a part of the finding's text
};

struct BrokenShow {
    const char* label;
    // Keyed by file name, so a name can occur once per show; a second entry with the same name
    // would be dropped silently.
    std::map<std::string, QByteArray> files;
    std::vector<Expected> findings; // exactly these, in this order
};

// Section numbers follow the position in archiv.txt, counted from 1: the second page with "anim"
// needs #2 in script.txt. Question pages run one behind, because the first page takes no question:
// page 2 reads #1 of asktext.rtf and page 3 reads #2. Inserting a page into a row therefore shifts
// the sections that the pages after it need.
std::vector<BrokenShow> brokenShows() {
    // Holds section #1 and the end mark #0 only. Page 2 finds its question there, while a question
    // page in third place lacks #2. In the row with the failing script this leaves the script's
    // own lines as the only faults.
    const QByteArray rtf = QByteArrayLiteral("{\\rtf1\\ansi #1 Erste Frage\\par #0}");
    return {
        {"a sound show has no findings",
         {{"archiv.txt", "bild1.jpg; Eins\r\nseite2.txt; Zwei, anim\r\n"},
          {"bild1.jpg", kGood},
          {"seite2.txt", "Text"},
          {"script.txt", "#2\r\ntext,12,1,10,10,Hallo, Welt\r\ntime,500\r\n"}},
         {}},
        {"missing and damaged pages",
         {{"archiv.txt", "bild1.jpg\r\nfehlt.jpg\r\nbild3.jpg\r\n"},
          {"bild1.jpg", kGood},
          {"bild3.jpg", kCut}},
         {{"error", "fehlt.jpg", "fehlt im Ordner"},
          {"error", "bild3.jpg", "nicht gezeigt: Bild beschädigt"}}},
        {"a title picture is packed as a placeholder: never decoded, and not extracted",
         {{"archiv.txt", "titel1.jpg; 1, 24\r\ntitel2.jpg\r\n"}, {"titel1.jpg", "kein Bild"}},
         {}},
        {"every picture format shows; damaged and unknown pictures do not, whatever their name",
         {{"archiv.txt", "karte.png; Karte\r\nfoto.jpg\r\nbild.gif\r\nschaden.png\r\n"},
          {"karte.png", png()},
          {"foto.jpg", png()},
          {"bild.gif", "GIF? nein"},
          {"schaden.png", png().left(40)}},
         {{"error", "bild.gif", "unbekanntes Bildformat"}, {"error", "schaden.png", "Bild beschädigt"}}},
        {"a picture page named like the background picture is packed as a placeholder",
         {{"archiv.txt", "backgraph.jpg\r\nmein-backgraph.jpg\r\n"}, {"mein-backgraph.jpg", kGood}},
         {{"error", "mein-backgraph.jpg", "nur als Platzhalter"}}},
        {"names the format cannot store",
         {{"archiv.txt", "ein-sehr-langer-name-fuer-ein-bild.jpg\r\nschnee\xE2\x98\x83.jpg\r\n"},
          {"ein-sehr-langer-name-fuer-ein-bild.jpg", kGood},
          {"schnee\xE2\x98\x83.jpg", kGood},
          {"notiz\xE2\x9C\x93.txt", "x"}},
         {{"error", "-", "notiz"},
          {"error", "ein-sehr-langer-name-fuer-ein-bild.jpg", "länger als 32 Zeichen"},
          {"error", "schnee\xE2\x98\x83.jpg", "Windows-1252"}}},
        {"sections that script.txt and search.txt lack",
         {{"archiv.txt", "bild1.jpg; Eins, anim\r\nbild2.jpg; Zwei, anim\r\nbild3.jpg; gq\r\n"},
          {"bild1.jpg", kGood},
          {"bild2.jpg", kGood},
          {"bild3.jpg", kGood},
          {"script.txt", "#1\r\ntime,500\r\n"},
          {"search.txt", "#1\r\n10,10,20,20\r\n"}},
         {{"error", "bild2.jpg", "script.txt hat keinen Abschnitt #2"},
          {"error", "bild3.jpg", "search.txt hat keinen Abschnitt #3"}}},
        {"question pages that asktext.rtf lacks",
         {{"archiv.txt", "bild1.jpg\r\nbild2.jpg; extra\r\nbild3.jpg\r\nbild4.jpg; norm\r\n"},
          {"bild1.jpg", kGood},
          {"bild2.jpg", kGood},
          {"bild3.jpg", kGood},
          {"bild4.jpg", kGood},
          {"asktext.rtf", rtf}},
         {{"error", "bild3.jpg", "asktext.rtf hat keinen Abschnitt #2"}}},
        {"figure list sections lacking or malformed, an illegal move",
         {{"archiv.txt", "schach0.jpg\r\npartie1.txt\r\npartie2.txt\r\npartie3.txt\r\n"},
          {"schach0.jpg", kGood},
          {"partie1.txt", "1.  e2-e4   e7-e5\r\n2.  e4-e6\r\n"},
          {"partie2.txt", "1.  e2-e4   e7-e5\r\n"},
          {"partie3.txt", "1.  e2-e4   e7-e5\r\n"},
          {"fschach.txt", "#01\r\n#02\r\n#03\r\ni9,KW\r\n#0\r\n"}},
         {{"error", "partie1.txt",
           "Die Zugdatei partie1.txt hat einen unmöglichen Zug in „2.  e4-e6“: Ungültiger Zug (Bw)."},
          {"error", "partie2.txt", "Lesefehler X"},
          {"error", "partie3.txt", "keinen Abschnitt #04"}}},
        {"a QUADRIX script of a question page that fails",
         {{"archiv.txt", "bild1.jpg\r\nbild2.jpg; extra\r\n"},
          {"bild1.jpg", kGood},
          {"bild2.jpg", kGood},
          {"asktext.rtf", rtf},
          {"_2mskript.txt", "a = 2\r\n\r\n  b = (3+\r\nseterror\r\n"}},
         {{"error", "bild2.jpg", "_2mskript.txt, Zeile 3 (b = (3+): Formel nicht auswertbar"},
          {"error", "bild2.jpg", "_2mskript.txt, Zeile 4 (seterror): Fehlerflag gesetzt"}}},
        {"page directives with wrong arguments, and the files they name",
         {{"archiv.txt", "bild1.jpg; Eins, line, 1, 2, 3\r\n"
                         "bild2.jpg; Zwei, pip, 100, 0, 0, 10, 10, fehlt.jpg\r\n"
                         "bild3.jpg; Drei, anim\r\n"
                         "titel4.jpg; 1, 24, line, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
                         "bild5.jpg; Fuenf, sc, weg.mp3\r\n"
                         "bild6.jpg; extra gq und ein Untertitel, kein Befehl\r\n"
                         "titel7.jpg; 1, 24, anim\r\n"},
          {"bild1.jpg", kGood},
          {"bild2.jpg", kGood},
          {"bild3.jpg", kGood},
          {"bild5.jpg", kGood},
          {"bild6.jpg", kGood},
          {"kaputt.jpg", kCut},
          {"search.txt", "#6\r\n1,1,2,2\r\n"},
          {"script.txt", "#3\r\nrect,1,2,3,4,5,6\r\nzoom,2,x\r\npip,50,0,0,1,1,kaputt.jpg\r\nkreis,1,2\r\n"}},
         {{"error", "bild1.jpg", "line,1,2,3“ hat falsche Argumente"},
          {"error", "bild2.jpg", "„fehlt.jpg“ der Anweisung pip fehlt"},
          {"error", "bild3.jpg", "script.txt, Abschnitt #3: Die Anweisung „zoom,2,x“ hat falsche Argumente"},
          {"error", "bild3.jpg", "„kaputt.jpg“ der Anweisung pip wird nicht gezeigt: Bild beschädigt"},
          {"error", "bild3.jpg", "„kreis,1,2“ ist keine Seitenanweisung"},
          // A title page passes at most six arguments: "line" never gets its eight.
          {"error", "titel4.jpg", "„line,1,2,3,4,5,6“ hat falsche Argumente"},
          {"error", "bild5.jpg", "„weg.mp3“ der Anweisung sc fehlt"},
          // "anim" in a title page's directive field asks for its section too.
          {"error", "titel7.jpg", "script.txt hat keinen Abschnitt #7"}}},
        {"gap texts that would fail and computing gaps whose formula fails",
         {{"archiv.txt", "bild1.jpg\r\nbild2.jpg\r\nbild3.jpg\r\nbild4.jpg\r\n"},
          {"bild1.jpg", kGood},
          {"bild1.rtf", richText("Die Hauptstadt ist [Wien und [Graz]\\par")},
          {"bild2.jpg", kGood},
          {"text2.rtf", richText("*[a,1,5,0] + 2 = [b, a+2] und [c, (3+]\\par [d, 1/(]")},
          {"bild3.jpg", kGood},
          {"text3.rtf", richText("Gut: [eins] und [zwei]\\par")},
          {"bild4.jpg", kGood},
          {"bild4.txt", "Der einfache Text gewinnt [ohne Fehler"},
          {"bild4.rtf", richText("[kaputt")}},
         {{"error", "bild1.jpg", "bild1.rtf: Lückenfehler: Eckige Klammern fehlen !"},
          {"error", "bild2.jpg",
           "text2.rtf: Eine Rechenlücke lässt sich nicht berechnen (Auswertungs-Fehler !)"}}},
        {"gaps and the QUADRIX panel of question pages",
         {{"archiv.txt", "bild1.jpg\r\nbild2.jpg; extra\r\nbild3.jpg\r\nbild4.jpg\r\n"},
          {"bild1.jpg", kGood},
          {"bild2.jpg", kGood},
          {"bild3.jpg", kGood},
          {"bild4.jpg", kGood},
          {"asktext.rtf",
           richText("#1 Frage\\par [a [b]\\par #2\\par Panel $\\par a = 2\\par   b = (3+\\par #3\\par "
                    "ok [x]\\par #0")}},
         {{"error", "bild2.jpg", "asktext.rtf, Abschnitt #1: Lückenfehler: Eckige Klammern fehlen !"},
          {"warning", "bild3.jpg",
           "QUADRIX-Panel (asktext.rtf, Abschnitt #2), Zeile 2 (b = (3+): Formel nicht "
           "auswertbar"}}},
        {"pages the packed show would leave out of its archiv.txt",
         {{"archiv.txt",
           "a.jpg; Aufgabe #1\r\nb.jpg\r\nc.txt; Text #2\r\nmusik.mp3; Lied\r\ntitelseite.rtf\r\n"},
          {"a.jpg", kGood},
          {"b.jpg", kGood},
          {"c.txt", "Hallo"},
          {"musik.mp3", "ID3"},
          {"titelseite.rtf", "{\\rtf1 Titel}"}},
         {{"error", "a.jpg", "Die Parameter enthalten „#“; die gepackte Show lässt die Seite deshalb weg."},
          {"error", "c.txt", "Die Parameter enthalten „#“"},
          {"error", "musik.mp3", "ist in der gepackten Show aber keine Seite; die Seite fehlt dort."},
          {"error", "titelseite.rtf", "Ein Text mit „titel“ im Namen"}}},
        {"an archiv.txt without pages",
         {{"archiv.txt", "\r\n  \r\n"}, {"bild1.jpg", kGood}},
         {{"error", "-", "keine Seite"}}},
    };
}

// Shown when the number of findings is wrong, since the comparison one by one is then never
// reached and the surplus or lacking finding would stay unknown.
QString describe(const std::vector<checker::Finding>& findings) {
    QString text;
    for (const checker::Finding& f : findings)
        text += checker::findingLine(f) + u'\n';
    return text;
}

TEST(ShowChecker, FindsEachFaultOfTheTableOnceWithItsPage) {
    for (const BrokenShow& show : brokenShows()) {
        SCOPED_TRACE(show.label);
        // A new directory for each row, so that a script.txt or asktext.rtf of one show can't
        // satisfy the next.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("show"));
        writeFolder(folder, show.files);
        const checker::CheckResult result = checker::checkShowFolder(folder);
        // An archiv.txt without pages still makes the folder a show, with an error among its
        // findings; the last row relies on that. A failure here ends the whole test, later rows
        // included.
        ASSERT_TRUE(result.isShow);
        // Must stay an ASSERT: the loop below indexes both lists with the same i, which is in
        // range only when the sizes agree.
        ASSERT_EQ(result.findings.size(), show.findings.size()) << describe(result.findings).toStdString();
        // Gathered from the findings themselves, so hasErrors() is checked against its own list:
        // false for an empty list, true for the row that mixes one error with one warning.
        bool errors = false;
        for (size_t i = 0; i < show.findings.size(); ++i) {
            const checker::Finding& f = result.findings[i];
            const Expected& e = show.findings[i];
            // The std::string on one side makes this compare characters; two plain literals would
            // be compared by address.
            EXPECT_EQ(f.severity == checker::Severity::Error ? "error" : "warning", std::string(e.severity));
            EXPECT_EQ(f.page, QString::fromUtf8(e.page));
            EXPECT_TRUE(f.text.contains(QString::fromUtf8(e.text))) << f.text.toStdString();
            errors = errors || f.severity == checker::Severity::Error;
        }
        EXPECT_EQ(result.hasErrors(), errors);
    }
}

// Keeps stdout and stderr apart, because findings and the summary of create belong on the first,
// warnings and failure messages on the second.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// Waits up to 60 seconds. A tool that doesn't start or finish is recorded as a failure, yet a
// result is still returned, so further failures in the same test may only follow from that one.
// The arguments go as a list without a shell, so paths need no quoting.
ToolRun pack(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(LUMASHOW_PACK_TOOL), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(PackCheck, ExitCodesAndLinesForFoldersAndPackedShows) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("show"));
    // Neither content is a picture, so both pages fail and the check has two lines to print.
    writeFolder(
        folder,
        {{"archiv.txt", "Bild1.jpg; Eins\r\nkarte.png\r\n"}, {"Bild1.jpg", "kaputt"}, {"karte.png", "x"}});
    const ToolRun folderRun = pack({QStringLiteral("check"), folder});
    EXPECT_EQ(folderRun.code, 1);
    EXPECT_EQ(folderRun.out.count(u'\n'), 2);
    EXPECT_TRUE(
        folderRun.out.startsWith(QStringLiteral("error\tBild1.jpg\tDas Bild der Seite wird nicht gezeigt")))
        << folderRun.out.toStdString();
    // The leading line break proves that this finding starts a line of its own after the first.
    EXPECT_TRUE(folderRun.out.contains(QStringLiteral("\nerror\tkarte.png\t")));

    // Packed, the same show is checked after extraction, with the names as
    // the format stores them (lower case).
    const QString dav = dir.filePath(QStringLiteral("show.dav"));
    // Exit code 0 although both pages are broken: create reports such faults as warnings and packs
    // the show all the same.
    ASSERT_EQ(pack({QStringLiteral("create"), dav, folder}).code, 0);
    const ToolRun davRun = pack({QStringLiteral("check"), dav});
    EXPECT_EQ(davRun.code, 1);
    EXPECT_TRUE(
        davRun.out.startsWith(QStringLiteral("error\tbild1.jpg\tDas Bild der Seite wird nicht gezeigt")))
        << davRun.out.toStdString();

    // A packed show cut off at its end plays without its last entry: an error of the whole show.
    const QString good = dir.filePath(QStringLiteral("good"));
    writeFolder(good, {{"archiv.txt", "bild1.jpg\r\n"}, {"bild1.jpg", kGood}, {"ton.mp3", "ID3 music"}});
    const QString cut = dir.filePath(QStringLiteral("cut.dav"));
    ASSERT_EQ(pack({QStringLiteral("create"), cut, good}).code, 0);
    // The uncut file has to pass first; only then does the error after the resize come from the
    // three missing bytes alone.
    ASSERT_EQ(pack({QStringLiteral("check"), cut}).code, 0);
    QFile(cut).resize(QFileInfo(cut).size() - 3);
    const ToolRun cutRun = pack({QStringLiteral("check"), cut});
    EXPECT_EQ(cutRun.code, 1);
    EXPECT_TRUE(cutRun.out.startsWith(
        QStringLiteral("error\t-\tDie Datei cut.dav ist beschädigt: Sie ist nach Byte ")))
        << cutRun.out.toStdString();

    // Warnings only (a panel script that fails when the viewer runs it): exit 0.
    const QString panelShow = dir.filePath(QStringLiteral("panel"));
    // The text after "$" is run as a panel script, and seterror raises the error flag in it. The
    // picture itself is good, so the warning is the only finding.
    writeFolder(panelShow, {{"archiv.txt", "karte.png\r\n"},
                            {"karte.png", png()},
                            {"karte.rtf", richText("$\\par seterror\\par")}});
    const ToolRun panelRun = pack({QStringLiteral("check"), panelShow});
    EXPECT_EQ(panelRun.code, 0);
    EXPECT_TRUE(panelRun.out.startsWith(QStringLiteral("warning\tkarte.png\tQUADRIX-Panel")))
        << panelRun.out.toStdString();

    // No show at all: exit 2, nothing on stdout.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    // A folder with a picture but no archiv.txt is not a show, unlike one whose archiv.txt is
    // merely empty.
    writeFolder(plain, {{"bild1.jpg", kGood}});
    QFile garbage(dir.filePath(QStringLiteral("garbage.dav")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Seven bytes, the number that the message checked at the end of this test quotes.
    garbage.write("no show");
    // Closed before the tool starts, as the bytes could otherwise still sit in the buffer and the
    // other process would see an empty file.
    garbage.close();
    for (const QString& path : {plain, garbage.fileName(), dir.filePath(QStringLiteral("none"))}) {
        const ToolRun run = pack({QStringLiteral("check"), path});
        EXPECT_EQ(run.code, 2) << path.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A file too short for its directory says so, as `list` does.
    EXPECT_EQ(
        pack({QStringLiteral("check"), garbage.fileName()}).err,
        QStringLiteral("lumashow-pack: „%1“ ist keine lesbare DAV-Datei: Sie endet nach 7 Bytes, vor dem "
                       "Ende ihres Verzeichnisses (672224 Bytes).\n")
            .arg(garbage.fileName()));
}

TEST(PackCreate, WarnsAboutWhatCheckFindsAndPrintsWhatItWrote) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("show"));
    // ton.mp3 is packed, but the packed show plays no sound file as a page.
    writeFolder(folder, {{"archiv.txt", "bild1.jpg\r\nkarte.png\r\nbild3.jpg\r\nton.mp3; Lied\r\n"},
                         {"bild1.jpg", kGood},
                         {"karte.png", "x"},
                         {"bild3.jpg", kCut},
                         {"ton.mp3", QByteArray(1'000'000, 'a')},
                         {"0_liesmich.txt", "counted too: only the name \"0\" ends a directory"}});
    // The folder has six files but five are reported, as archiv.txt itself isn't counted. Of the
    // four lines in it, ton.mp3 is no page, while the two broken pictures still count, which makes
    // three. The size is in decimal megabytes: 672224 + 1000000 is 1672224, rounded to 1,7.
    const ToolRun run = pack({QStringLiteral("create"), dir.filePath(QStringLiteral("show.dav")), folder});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // 672224 bytes of directory + 1000000 + the small files: 1,7 million bytes.
    EXPECT_EQ(run.out, QStringLiteral("show.dav: 5 Dateien, 3 Seiten, 1,7 MB\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Warnung: karte.png: ")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Warnung: ton.mp3: ")));
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("Warnung: bild3.jpg: Das Bild der Seite wird nicht gezeigt: Bild beschädigt")));

    // Without a page the show is still packed, and the summary uses the singular "1 Datei" for the
    // lone picture. The directory alone, 672224 bytes, accounts for the 0,7 MB.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    writeFolder(empty, {{"archiv.txt", ""}, {"bild1.jpg", kGood}});
    const ToolRun emptyRun =
        pack({QStringLiteral("create"), dir.filePath(QStringLiteral("empty.dav")), empty});
    EXPECT_TRUE(emptyRun.err.contains(QStringLiteral("Warnung: archiv.txt enthält keine Seite.")))
        << emptyRun.err.toStdString();
    EXPECT_EQ(emptyRun.out, QStringLiteral("empty.dav: 1 Datei, 0 Seiten, 0,7 MB\n"));
}

} // namespace
