/*
 * Runs the lumashow-pack tool as a child process, and in places calls pack::createResourceFile
 * directly, to check packing, listing and extracting of DAV files. Each test builds its own
 * temporary folder, feeds in source files or a DAV image from davtest::buildDav, and compares exit
 * code, stdout and stderr to the letter. A change to a German message, to the tab-separated
 * listing or to the 672224-byte directory area therefore shows up here. contentsOf takes snapshots
 * of a folder, so that a round trip or a refused call can be judged by the bytes on disk.
 */
#include "davbuilder.h"
#include "pack/packer.h"
#include "pack/packtool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using davtest::readFile;
using davtest::writeFile;

namespace {

// exitCode starts at -1 and stays there when the tool cannot start, hangs or crashes. The tests
// expect 0, 1 or 2, so such a run fails the comparison instead of passing as a refusal.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(LUMASHOW_PACK_TOOL), args);
    ToolRun r;
    // waitForFinished also returns false when the program could not be started. After a timeout of
    // 60 seconds the child is killed and waited for, so that it does not outlive the test, and the
    // result keeps its defaults with empty output.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every file below `folder` with its contents, by relative path.
std::map<QString, QByteArray> contentsOf(const QString& folder) {
    std::map<QString, QByteArray> files;
    // Hidden files are included so that a stray dot file also makes two folders differ. Empty
    // subfolders leave no trace in the map, and a folder that does not exist gives an empty map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        files[QDir(folder).relativeFilePath(p)] = readFile(p);
    }
    return files;
}

} // namespace

TEST(LumashowPack, CreateListExtractRoundTripsAFolderByteExactly) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    QByteArray binary(300000, '\0'); // more than one copy block
    // The i / 251 term keeps the i * 7 pattern from repeating every 256 bytes, so a lost or
    // swapped copy block changes the result.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7 + i / 251);
    writeFile(src + QStringLiteral("/bild1.jpg"), binary);
    writeFile(src + QStringLiteral("/seite.rtf"), "{\\rtf1 Seite}");
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xfc escape. The name on disk is Unicode, while archiv.txt below spells the same name with
    // the single byte 0xFC.
    writeFile(src + QStringLiteral("/übung.txt"), "\xfc"
                                                  "bung\r\n");
    writeFile(src + QStringLiteral("/backsound.mp3"), "ID3 music");
    writeFile(src + QStringLiteral("/leer.txt"), "");
    // The title page has no file: it is drawn from titel.txt and packed as the placeholder.
    writeFile(src + QStringLiteral("/archiv.txt"),
              "titel1.jpg; 1,20\r\nbild1.jpg; 5,gc,3,4\r\nseite.rtf\r\n\xfc"
              "bung.txt; 2\r\n");
    const QString dav = dir.filePath(QStringLiteral("show.dav"));

    const ToolRun created = runTool({QStringLiteral("create"), dav, src});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();

    const ToolRun listed = runTool({QStringLiteral("list"), dav});
    ASSERT_EQ(listed.exitCode, 0);
    const qint64 first = 672224 + 224;
    // Pages come first in the order of archiv.txt, then the remaining files with "#" as their
    // parameter. Each offset is the sum of the sizes before it: 672224 + 224 for the placeholder
    // gives 672448 for bild1.jpg, and 300000 more gives 972448 for seite.rtf. The empty leer.txt
    // still gets a row, and archiv.txt gets none.
    EXPECT_EQ(listed.out, QStringLiteral("titel1.jpg\t1,20\t224\t672224\n"
                                         "bild1.jpg\t5,gc,3,4\t300000\t%1\n"
                                         "seite.rtf\t\t13\t%2\n"
                                         "übung.txt\t2\t7\t%3\n"
                                         "backsound.mp3\t#\t9\t%4\n"
                                         "leer.txt\t#\t0\t%5\n")
                              .arg(first)
                              .arg(first + 300000)
                              .arg(first + 300013)
                              .arg(first + 300020)
                              .arg(first + 300029));

    const QString out = dir.filePath(QStringLiteral("out"));
    const ToolRun extracted = runTool({QStringLiteral("extract"), dav, out});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err.toStdString();
    // src holds archiv.txt but no titel1.jpg. Equality therefore means that extract rebuilds
    // archiv.txt from the names and parameters of the entries, byte for byte, and writes no file
    // for the placeholder.
    EXPECT_EQ(contentsOf(out), contentsOf(src));
}

// Calls the library function directly, since only the message and the untouched disk matter here.
// Each case gets a fresh folder, so no file of one case can cause the refusal of the next.
TEST(LumashowPack, CreateRefusesWithAClearMessageAndWritesNothing) {
    struct Case {
        const char* why;
        std::vector<std::pair<QString, QByteArray>> files;
        QString expected;         // the message, with FOLDER for the folder's path
        QString outInFolder = {}; // the .dav named inside the folder; empty: beside it
    };
    const QString longName = QString(33, QLatin1Char('a')) + QStringLiteral(".txt");
    // 30 letters plus "%2%1.txt" make 38 characters, over the limit of 32. If the message were
    // filled by chained arg() calls, a later call would replace the markers inside the name, and
    // the comparison would fail.
    const QString longPercent = QString(30, QLatin1Char('a')) + QStringLiteral("%2%1.txt");
    // The case with B.txt and b.txt needs a file system that tells upper from lower case;
    // elsewhere the second write would land in the first file and no clash would exist.
    const Case cases[] = {
        {"no archiv.txt",
         {{QStringLiteral("a.txt"), "a"}},
         QStringLiteral("Im Ordner \"FOLDER\" fehlt die Datei \"archiv.txt\" mit der Liste der Seiten.")},
        {"page not in the folder",
         {{QStringLiteral("archiv.txt"), "a.txt\r\nfehlt.jpg; 3\r\n"}, {QStringLiteral("a.txt"), "a"}},
         QStringLiteral("Die Seite \"fehlt.jpg\" aus archiv.txt fehlt im Ordner \"FOLDER\".")},
        {"page name too long",
         {{QStringLiteral("archiv.txt"), longName.toLatin1()}, {longName, "a"}},
         QStringLiteral("Der Name \"%1\" ist länger als 32 Zeichen.").arg(longName)},
        {"other file name too long",
         {{QStringLiteral("archiv.txt"), "a.txt"}, {QStringLiteral("a.txt"), "a"}, {longName, "x"}},
         QStringLiteral("Der Name \"%1\" ist länger als 32 Zeichen.").arg(longName)},
        {"name outside 1252",
         {{QStringLiteral("archiv.txt"), "a.txt"},
          {QStringLiteral("a.txt"), "a"},
          {QStringLiteral("ω.txt"), "x"}},
         QStringLiteral("Der Name \"ω.txt\" enthält Zeichen, die eine DAV-Datei nicht speichern kann.")},
        {"a name holding %2 is not read as a placeholder",
         {{QStringLiteral("archiv.txt"), "a.txt"}, {QStringLiteral("a.txt"), "a"}, {longPercent, "x"}},
         QStringLiteral("Der Name \"") + longPercent + QStringLiteral("\" ist länger als 32 Zeichen.")},
        {"a name with \";\" would be read back as another page",
         {{QStringLiteral("archiv.txt"), "a.txt"},
          {QStringLiteral("a.txt"), "a"},
          {QStringLiteral("b;c.jpg"), "x"}},
         QStringLiteral("Der Name \"b;c.jpg\" ist in einer DAV-Datei nicht erlaubt.")},
        {"two names the same in lower case",
         {{QStringLiteral("archiv.txt"), "a.txt"},
          {QStringLiteral("a.txt"), "a"},
          {QStringLiteral("B.txt"), "1"},
          {QStringLiteral("b.txt"), "2"}},
         QStringLiteral(
             "Die Dateien \"B.txt\" und \"b.txt\" hätten in der DAV-Datei denselben Namen \"b.txt\".")},
        {"the output would replace a page of the show",
         {{QStringLiteral("archiv.txt"), "Bild.JPG"}, {QStringLiteral("Bild.JPG"), "jpeg"}},
         QStringLiteral("Die Datei \"Bild.JPG\" gehört zur SHOW im Ordner \"FOLDER\"; sie wird nicht "
                        "überschrieben."),
         QStringLiteral("Bild.JPG")},
        {"the output would replace archiv.txt",
         {{QStringLiteral("archiv.txt"), "a.txt"}, {QStringLiteral("a.txt"), "a"}},
         QStringLiteral("Die Datei \"archiv.txt\" gehört zur SHOW im Ordner \"FOLDER\"; sie wird nicht "
                        "überschrieben."),
         QStringLiteral("archiv.txt")},
        {"the output would replace a file that is no page",
         {{QStringLiteral("archiv.txt"), "a.txt"},
          {QStringLiteral("a.txt"), "a"},
          {QStringLiteral("titel.txt"), "#1"}},
         QStringLiteral("Die Datei \"titel.txt\" gehört zur SHOW im Ordner \"FOLDER\"; sie wird nicht "
                        "überschrieben."),
         QStringLiteral("titel.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src"));
        QDir().mkpath(src);
        for (const auto& [name, bytes] : c.files)
            writeFile(src + QLatin1Char('/') + name, bytes);
        const QString dav = c.outInFolder.isEmpty() ? dir.filePath(QStringLiteral("show.dav"))
                                                    : src + QLatin1Char('/') + c.outInFolder;
        // Taken before the call because in the last three cases the output path is itself a file
        // of the show, which has to keep its old bytes.
        const auto before = contentsOf(src);
        QString message;
        EXPECT_FALSE(pack::createResourceFile(dav, src, message));
        // replace() changes the string in place, so it works on a copy of the constant expected
        // text. The folder's path is only known once the temporary folder exists.
        EXPECT_EQ(message, QString(c.expected).replace(QStringLiteral("FOLDER"), src));
        // src is a folder and is not listed by QDir::Files, so an empty list means that no
        // show.dav was left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(contentsOf(src), before);
    }
}

// Packing again into the folder's own show.dav replaces it and never packs the old one.
TEST(LumashowPack, CreateReplacesAnOlderDavInTheFolderWithoutPackingIt) {
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("archiv.txt")), "a.txt");
    writeFile(dir.filePath(QStringLiteral("a.txt")), "a");
    const QString dav = dir.filePath(QStringLiteral("show.dav"));
    writeFile(dav, "old");
    QString message;
    ASSERT_TRUE(pack::createResourceFile(dav, dir.path(), message)) << message.toStdString();
    const ToolRun listed = runTool({QStringLiteral("list"), dav});
    // A single row proves that the old show.dav was not taken in as an extra file; it would have
    // appeared with "#" as its parameter. The two tabs in a row enclose the empty parameter of
    // a.txt.
    EXPECT_EQ(listed.out, QStringLiteral("a.txt\t\t1\t672224\n"));
}

TEST(LumashowPack, CreateRefusesMoreThanTwoGibibytesMinusOne) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    writeFile(src + QStringLiteral("/archiv.txt"), "film.mp4");
    QFile film(src + QStringLiteral("/film.mp4"));
    ASSERT_TRUE(film.open(QIODevice::WriteOnly));
    // The directory area counts towards the limit: 672224 + 2146811424 bytes of film make
    // 2147483648, one more than 0x7FFFFFFF. A sparse file has this size without filling the disk.
    ASSERT_TRUE(film.resize(0x7FFFFFFFLL - 672224 + 1)); // sparse: one byte too many
    film.close();
    const QString dav = dir.filePath(QStringLiteral("show.dav"));
    const ToolRun r = runTool({QStringLiteral("create"), dav, src});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral(
                         "lumashow-pack: Die DAV-Datei würde 2147483648 Bytes groß; erlaubt sind höchstens "
                         "2147483647 Bytes (2 GiB − 1).\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(LumashowPack, ExitCodesForUsageAndUnreadableFiles) {
    QTemporaryDir dir;
    // Exit code 2 stands for a wrong call: no command, an unknown command, or a command without
    // its path. A correct call that fails on its file gives 1.
    EXPECT_EQ(runTool({}).exitCode, 2);
    EXPECT_EQ(runTool({QStringLiteral("pack"), QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
    EXPECT_EQ(runTool({QStringLiteral("list")}).exitCode, 2);
    const QString missing = dir.filePath(QStringLiteral("fehlt.dav"));
    EXPECT_EQ(runTool({QStringLiteral("list"), missing}).exitCode, 1);
    const ToolRun r = runTool({QStringLiteral("extract"), missing, dir.filePath(QStringLiteral("out"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("message: Datei \"%1\" nicht gefunden !\n").arg(missing));
}

// Names and parameters are printed as they are, even when they hold "%1".
TEST(LumashowPack, ListPrintsPercentSignsOfNamesAndParametersUnchanged) {
    QTemporaryDir dir;
    const QString dav = dir.filePath(QStringLiteral("show.dav"));
    // Both fields hold markers that a chained arg() would fill with a later value, such as the
    // size 3 or the offset 672224.
    writeFile(dav, davtest::buildDav({{"rabatt%1.jpg", "50%2 Anteil %1", "abc"}}));
    const ToolRun r = runTool({QStringLiteral("list"), dav});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("rabatt%1.jpg\t50%2 Anteil %1\t3\t672224\n"));
}

// A damaged file is named as such with what is wrong, and the tool fails;
// of a sound directory the intact entries are still listed and extracted.
TEST(LumashowPack, DamagedFilesFailListAndExtractNamingTheDamage) {
    QTemporaryDir dir;
    const QString dav = dir.filePath(QStringLiteral("show.dav"));
    QByteArray noise(800000, '\0');
    // A fixed seed keeps the noise the same on each run, which the numbers in the expected message
    // depend on. The first step gives x = 3554416254, whose top byte is 211, the name length of
    // entry 1. At 800000 bytes the noise is longer than the directory area, so the damage is found
    // in the record and not in the file size.
    quint32 x = 12345;
    for (char& c : noise) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    // a.txt takes bytes 672224 to 672227 and b.jpg the eight from 672228, so the whole file has
    // 672236 bytes. Without the last three it ends at 672233: list can still show both entries,
    // but extract delivers only a.txt.
    QByteArray cut = davtest::buildDav({{"a.txt", "", "aaaa"}, {"b.jpg", "", "bbbbbbbb"}});
    cut.chop(3);
    struct Case {
        const char* why;
        QByteArray bytes;
        QString listed;    // stdout of list
        QString extracted; // stdout of extract
        QString reason;
    };
    const Case cases[] = {
        {"random bytes",
         noise,
         {},
         {},
         QStringLiteral("Eintrag 1 hat eine Namenslänge von 211 und eine Parameterlänge von 31 (erlaubt sind "
                        "höchstens 32 und 184).")},
        {"cut short", cut, QStringLiteral("a.txt\t\t4\t672224\nb.jpg\t\t8\t672228\n"),
         QStringLiteral("a.txt\n"),
         QStringLiteral(
             "Sie ist nach Byte 672233 abgeschnitten; Eintrag 2 (\"b.jpg\") reicht bis Byte 672236.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeFile(dav, c.bytes);
        const QString message =
            QStringLiteral("lumashow-pack: Die Datei show.dav ist beschädigt: ") + c.reason + '\n';
        const ToolRun listed = runTool({QStringLiteral("list"), dav});
        EXPECT_EQ(listed.exitCode, 1);
        EXPECT_EQ(listed.out, c.listed);
        EXPECT_EQ(listed.err, message);
        const QString out = dir.filePath(QStringLiteral("out"));
        // Both cases share this folder, so it is removed to let each extraction start without it.
        QDir(out).removeRecursively();
        const ToolRun extracted = runTool({QStringLiteral("extract"), dav, out});
        EXPECT_EQ(extracted.exitCode, 1);
        EXPECT_EQ(extracted.out, c.extracted);
        EXPECT_EQ(extracted.err, message);
    }
}

TEST(LumashowPack, ListAndExtractRefuseAFifoWithoutWaiting) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("show.dav"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
    // tool that waited would run into the timeout of runTool and give -1 instead of 1. Mode 0600
    // lets the owner read it, so the refusal does not come from missing permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString message = QStringLiteral("lumashow-pack: Die Datei \"") + fifo +
                            QStringLiteral("\" kann nicht gelesen werden oder ist keine DAV-Datei.\n");
    const ToolRun listed = runTool({QStringLiteral("list"), fifo});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(listed.err, message);
    const ToolRun extracted = runTool({QStringLiteral("extract"), fifo, dir.filePath(QStringLiteral("out"))});
    EXPECT_EQ(extracted.exitCode, 1);
    EXPECT_EQ(extracted.err, message);
}

// "link/" and "link/." name the link, which is refused, not the folder behind it.
TEST(LumashowPack, ExtractRefusesALinkGivenWithATrailingSlash) {
    QTemporaryDir dir;
    const QString dav = dir.filePath(QStringLiteral("show.dav"));
    writeFile(dav, davtest::buildDav({{"a.txt", "", "a"}}));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    // With a trailing slash or "/." the system resolves the link and reports the folder behind it,
    // so a check on the path as given would miss the link. The message still has to repeat the
    // target exactly as it was typed.
    for (const QString& target : {link, link + QStringLiteral("/"), link + QStringLiteral("/.")}) {
        SCOPED_TRACE(target.toStdString());
        const ToolRun r = runTool({QStringLiteral("extract"), dav, target});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  QStringLiteral("lumashow-pack: Der Ordner \"") + target +
                      QStringLiteral("\" ist ein Link oder kein Ordner; dorthin wird nicht entpackt.\n"));
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
}
