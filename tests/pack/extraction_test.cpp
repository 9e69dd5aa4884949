#include "davbuilder.h"
#include "pack/extraction.h"
#include "system/scripteddialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using davtest::buildDav;
using davtest::RawEntry;
using davtest::readFile;

namespace {

class ExtractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkdir(QStringLiteral("start"));
    }
    QString start() const { return root.filePath(QStringLiteral("start")); }
    QString dav() const { return start() + QStringLiteral("/show.dav"); }
    QString show() const { return root.filePath(QStringLiteral("SHOW")); }
    QString inShow(const QString& name) const { return show() + QLatin1Char('/') + name; }

    bool extract(const std::vector<RawEntry>& entries) {
        davtest::writeFile(dav(), buildDav(entries));
        return extraction.extractResourceFile(dav(), show());
    }
    // Every file below the temporary root that is not in the extraction folder.
    QStringList filesOutsideShow() const {
        QStringList out;
        QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (!p.startsWith(show())) out << p;
        }
        out.sort();
        return out;
    }
    QStringList showFiles() const {
        QStringList names = QDir(show()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return names;
    }

    QTemporaryDir root;
    platform::ScriptedDialogs dialogs;
    pack::Extraction extraction{dialogs};
};

} // namespace

TEST_F(ExtractionTest, HashEntriesAreExtractedButGetNoArchiveLine) {
    ASSERT_TRUE(extract({{"a.txt", "5,gc,3,4", "text a"}, {"b.jpg", "#", "jpeg b"}}));
    EXPECT_FALSE(extraction.extractFailed());
    EXPECT_EQ(readFile(inShow(QStringLiteral("a.txt"))), "text a");
    EXPECT_EQ(readFile(inShow(QStringLiteral("b.jpg"))), "jpeg b");
    EXPECT_EQ(readFile(inShow(QStringLiteral("archiv.txt"))), "a.txt; 5,gc,3,4\r\n");
    EXPECT_EQ(extraction.archiveLines(), QStringList{QStringLiteral("a.txt; 5,gc,3,4")});
    EXPECT_EQ(showFiles(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("archiv.txt"), QStringLiteral("b.jpg")}));
    EXPECT_TRUE(dialogs.records().empty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(show()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ExtractionTest, PageListRules) {
    const std::string placeholder = pack::titlePlaceholder();
    ASSERT_TRUE(extract({
        {"titel.jpg", "", placeholder}, // listed and a page, never written
        {"musik.mp3", "", "mp3"},       // extracted, never a page
        {"text.txt", "  3,4  ", "t"},   // parameters trimmed
        {"meintitel.txt", "", "t"},     // "titel" keeps a text out of the pages
        {"frage.rtf", "x#y", "r"},      // "#" keeps a text out of the pages
        {"film.wmv", "", "v"},          // videos are pages
        {"doc.PDF", "#", "p"},          // a page, but "#" writes no line
        {"\xfc"
         "bung.jpg",
         "\xe4", "u"}, // 1252 names become UTF-8 files
    }));
    EXPECT_EQ(extraction.archiveLines(),
              (QStringList{QStringLiteral("titel.jpg"), QStringLiteral("text.txt; 3,4"),
                           QStringLiteral("film.wmv"), QStringLiteral("übung.jpg; ä")}));
    EXPECT_EQ(readFile(inShow(QStringLiteral("archiv.txt"))), "titel.jpg\r\ntext.txt; 3,4\r\nfilm.wmv\r\n\xfc"
                                                              "bung.jpg; \xe4\r\n");
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("titel.jpg"))));
    EXPECT_EQ(readFile(inShow(QStringLiteral("musik.mp3"))), "mp3");
    EXPECT_EQ(readFile(inShow(QStringLiteral("übung.jpg"))), "u");
    EXPECT_EQ(extraction.listedNames().size(), 8);
}

TEST_F(ExtractionTest, ListFileStopsAtANameBeginningWithZeroWhileExtractionGoesOn) {
    davtest::writeFile(dav(), buildDav({{"a.txt", "", "a"}, {"0b.txt", "", "b"}, {"c.txt", "", "c"}}));
    EXPECT_EQ(pack::listResourceFile(dav()), QStringList{QStringLiteral("a.txt")});
    ASSERT_TRUE(extraction.extractResourceFile(dav(), show()));
    EXPECT_EQ(extraction.archiveLines(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("0b.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(readFile(inShow(QStringLiteral("c.txt"))), "c");
}

TEST_F(ExtractionTest, ListFileNeitherTouchesTheUsersShowTxtNorTheShowsOwn) {
    davtest::writeFile(start() + QStringLiteral("/show.txt"), "mine");
    ASSERT_TRUE(extract({{"a.txt", "", "a"}}));
    EXPECT_EQ(readFile(start() + QStringLiteral("/show.txt")), "mine");
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("show.txt")))); // the list file is gone again

    ASSERT_TRUE(extract({{"show.txt", "", "the show's page"}}));
    EXPECT_EQ(readFile(inShow(QStringLiteral("show.txt"))), "the show's page");

    // A show.txt already in the folder (here: of the last show) is not the list file's to delete.
    ASSERT_TRUE(extract({{"a.txt", "", "a"}}));
    EXPECT_EQ(readFile(inShow(QStringLiteral("show.txt"))), "the show's page");
}

TEST_F(ExtractionTest, MissingShowDavReportsAndWritesNoArchive) {
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(extraction.extractFailed());
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Datei \"") + dav() + QStringLiteral("\" nicht gefunden !")});
    EXPECT_TRUE(QFileInfo(show()).isDir());
    EXPECT_TRUE(showFiles().isEmpty());
    EXPECT_TRUE(extraction.archiveLines().isEmpty());
}

TEST_F(ExtractionTest, ExtractionOverwritesOldFilesAndRebuildsTheArchive) {
    ASSERT_TRUE(extract({{"a.txt", "1", "long old contents"}, {"archiv.txt", "#", "stale list"}}));
    ASSERT_TRUE(extract({{"a.txt", "2", "new"}}));
    EXPECT_EQ(readFile(inShow(QStringLiteral("a.txt"))), "new");
    EXPECT_EQ(readFile(inShow(QStringLiteral("archiv.txt"))), "a.txt; 2\r\n");
}

// Each entry with a refused name sits between two good ones; it must be
// skipped without touching anything outside the extraction folder, the good
// ones survive, and the check names the entry.
TEST_F(ExtractionTest, EntriesWithRefusedNamesAreSkipped) {
    struct Case {
        const char* why;
        std::string name;
    };
    const Case cases[] = {
        {"parent folder", "../evil.txt"},
        {"dot dot alone", ".."},
        {"slash", "sub/evil.txt"},
        {"absolute", "/tmp/evil.txt"},
        {"backslash", "..\\evil.txt"},
        {"drive", "c:evil.txt"},
        {"NUL inside", std::string("ev\0il.txt", 9)},
        {"control character", "ev\nil.txt"},
        {"leading control character", "\x01evil.txt"},
        {"trailing control character", "evil.txt\x7f"},
        {"semicolon, read back as another page", "evil;x.txt"},
        {"program file", "averz.stm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QDir(show()).removeRecursively();
        davtest::writeFile(dav(),
                           buildDav({{"good1.txt", "", "g1"}, {c.name, "", "x"}, {"good2.txt", "", "g2"}}));
        const QStringList outsideBefore = filesOutsideShow();
        ASSERT_TRUE(extraction.extractResourceFile(dav(), show()));
        EXPECT_EQ(filesOutsideShow(), outsideBefore);
        EXPECT_EQ(showFiles(), (QStringList{QStringLiteral("archiv.txt"), QStringLiteral("good1.txt"),
                                            QStringLiteral("good2.txt")}));
        EXPECT_EQ(readFile(inShow(QStringLiteral("good2.txt"))), "g2");
        EXPECT_EQ(extraction.archiveLines(),
                  (QStringList{QStringLiteral("good1.txt"), QStringLiteral("good2.txt")}));
        EXPECT_EQ(extraction.damage().kind, pack::DamageKind::entries);
        EXPECT_TRUE(extraction.damage().reason.endsWith(
            QStringLiteral(") hat einen Namen, der nicht entpackt wird.")))
            << extraction.damage().reason.toStdString();
    }
}

// Sizes and offsets: an entry cut off by the end of the file is lost alone
// (the directory is sound, what comes before plays); numbers that no writer
// produces make the whole directory untrustworthy and nothing is extracted.
TEST_F(ExtractionTest, DamagedNumbersAreNamedAndOnlyACutOffEntryLeavesTheRestPlaying) {
    constexpr std::int64_t maxSize = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* why;
        RawEntry entry;
        pack::DamageKind kind;
        QString reason;
    };
    using pack::DamageKind;
    const Case cases[] = {
        {"size past the end",
         {"evil.txt", "", "x", 1 << 20},
         DamageKind::entries,
         QStringLiteral(
             "Sie ist nach Byte 672227 abgeschnitten; Eintrag 2 (\"evil.txt\") reicht bis Byte 1720802.")},
        {"huge size",
         {"evil.txt", "", "x", maxSize},
         DamageKind::entries,
         QStringLiteral(
             "Sie ist nach Byte 672227 abgeschnitten; Eintrag 2 (\"evil.txt\") reicht weit darüber hinaus.")},
        {"offset past the end",
         {"evil.txt", "", "x", 1, 1LL << 40},
         DamageKind::entries,
         QStringLiteral("Sie ist nach Byte 672227 abgeschnitten; Eintrag 2 (\"evil.txt\") reicht bis Byte "
                        "1099511627777.")},
        {"negative size",
         {"evil.txt", "", "x", -1},
         DamageKind::directory,
         QStringLiteral("Eintrag 2 (\"evil.txt\") hat die unmögliche Größe -1.")},
        {"offset wraps",
         {"evil.txt", "", "x", 1, -1},
         DamageKind::directory,
         QStringLiteral("Eintrag 2 (\"evil.txt\") beginnt bei Byte -1, im Verzeichnis.")},
        {"offset in the directory",
         {"evil.txt", "", "x", 1, 100},
         DamageKind::directory,
         QStringLiteral("Eintrag 2 (\"evil.txt\") beginnt bei Byte 100, im Verzeichnis.")},
        {"overlaps the entry before",
         {"evil.txt", "", "x", 1, pack::directoryAreaSize},
         DamageKind::directory,
         QStringLiteral("Eintrag 2 (\"evil.txt\") beginnt bei Byte 672224, im Inhalt des Eintrags davor.")},
        {"name length over 32",
         {"evil.txt", "", "x", {}, {}, 40},
         DamageKind::directory,
         QStringLiteral("Eintrag 2 hat eine Namenslänge von 40 und eine Parameterlänge von 0 (erlaubt sind "
                        "höchstens 32 und 184).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QDir(show()).removeRecursively();
        davtest::writeFile(dav(), buildDav({{"good1.txt", "", "g1"}, c.entry}));
        const QStringList outsideBefore = filesOutsideShow();
        const pack::ResourceFileCheck check = pack::checkResourceFile(dav());
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(check.reason, c.reason);
        EXPECT_EQ(extraction.extractResourceFile(dav(), show()), c.kind != DamageKind::directory);
        EXPECT_EQ(extraction.damage().reason, c.reason);
        EXPECT_EQ(filesOutsideShow(), outsideBefore);
        if (c.kind == DamageKind::directory)
            EXPECT_TRUE(showFiles().isEmpty());
        else
            EXPECT_EQ(showFiles(), (QStringList{QStringLiteral("archiv.txt"), QStringLiteral("good1.txt")}));
    }
    // The player's message names the file without its folder.
    davtest::writeFile(dav(), buildDav({{"a.txt", "", "a", -5}}));
    EXPECT_EQ(pack::damagedFileMessage(dav(), pack::checkResourceFile(dav())),
              QStringLiteral(
                  "Die Datei show.dav ist beschädigt: Eintrag 1 (\"a.txt\") hat die unmögliche Größe -5."));
}

TEST_F(ExtractionTest, AnEntryAfterTheEndRecordMakesTheDirectoryUnsound) {
    davtest::writeFile(dav(), buildDav({{"a.txt", "", "a"}, {"0", "0", ""}, {"b.txt", "", "b"}}));
    const pack::ResourceFileCheck check = pack::checkResourceFile(dav());
    EXPECT_FALSE(check.directorySound());
    EXPECT_EQ(check.reason,
              QStringLiteral("Eintrag 3 (\"b.txt\") folgt auf das Ende des Verzeichnisses (Eintrag 2)."));
}

TEST_F(ExtractionTest, FileShorterThanItsDirectoryIsNoShow) {
    QByteArray bytes = buildDav({{"a.txt", "", "a"}});
    bytes.truncate(1000);
    davtest::writeFile(dav(), bytes);
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(extraction.extractFailed());
    EXPECT_TRUE(showFiles().isEmpty());
    EXPECT_EQ(extraction.damage().reason,
              QStringLiteral("Sie endet nach 1000 Bytes, vor dem Ende ihres Verzeichnisses (672224 Bytes)."));
}

TEST_F(ExtractionTest, ShowDavThatIsNoPlainFileFailsWithoutWaiting) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(dav()).constData(), 0600), 0); // opening would wait for a writer
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(extraction.extractFailed());
    QFile::remove(dav());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dav())); // reading would never end
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(showFiles().isEmpty());
}

TEST_F(ExtractionTest, TruncatedDataKeepsWhatCameBefore) {
    QByteArray bytes = buildDav({{"a.txt", "", "aaaa"}, {"b.txt", "", "bbbbbbbb"}});
    bytes.chop(3);
    davtest::writeFile(dav(), bytes);
    ASSERT_TRUE(extraction.extractResourceFile(dav(), show()));
    EXPECT_EQ(showFiles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("archiv.txt")}));
    EXPECT_EQ(extraction.archiveLines(), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(extraction.damage().kind, pack::DamageKind::entries);
}

// A directory with no end record: only the 2872 whole records count; the name
// in the cut record at the end of the area has no size or offset.
TEST_F(ExtractionTest, FullDirectoryReadsOnlyWholeRecords) {
    std::vector<pack::DirectoryRecord> records;
    for (int i = 0; i < 2873; ++i) {
        // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "e" + to_string(i).
        std::string name = "e";
        name += std::to_string(i);
        name += ".mp3";
        records.push_back({name, "", 1, pack::directoryAreaSize + (i < 2872 ? i : 0)});
    }
    std::vector<unsigned char> area(pack::directoryAreaSize);
    unsigned char record[pack::recordSize];
    for (int i = 0; i < 2873; ++i) {
        pack::encodeRecord(records[i], record);
        const std::size_t at = static_cast<std::size_t>(i) * pack::recordSize;
        std::memcpy(area.data() + at, record, std::min<std::size_t>(pack::recordSize, area.size() - at));
    }
    QByteArray bytes(reinterpret_cast<const char*>(area.data()), static_cast<qsizetype>(area.size()));
    bytes += QByteArray(2872, 'd');
    davtest::writeFile(dav(), bytes);
    ASSERT_TRUE(extraction.extractResourceFile(dav(), show()));
    EXPECT_EQ(showFiles().size(), 2872 + 1);
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("e2872.mp3"))));
}

TEST_F(ExtractionTest, RefusesAnExtractionFolderThatIsASymlink) {
    QDir(root.path()).mkdir(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")), show()));
    davtest::writeFile(dav(), buildDav({{"a.txt", "", "a"}}));
    // A trailing "/" or "/." must not make the link count as its folder.
    for (const QString& target : {show(), show() + QStringLiteral("/"), show() + QStringLiteral("/.")}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_FALSE(extraction.extractResourceFile(dav(), target));
        EXPECT_TRUE(extraction.extractFailed());
        EXPECT_TRUE(QDir(root.filePath(QStringLiteral("elsewhere"))).isEmpty());
    }
}

// A folder on the way that belongs to another user could be swapped under us.
TEST_F(ExtractionTest, RefusesAPathThroughAnotherUsersFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    const QString foreign = root.filePath(QStringLiteral("foreign"));
    QDir().mkpath(foreign);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    ASSERT_TRUE(QFile::link(foreign, root.filePath(QStringLiteral("cache"))));
    davtest::writeFile(dav(), buildDav({{"a.txt", "", "a"}}));
    for (const QString& target :
         {foreign + QStringLiteral("/SHOW"), root.filePath(QStringLiteral("cache/lumashow/SHOW"))}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_FALSE(extraction.extractResourceFile(dav(), target));
        EXPECT_TRUE(QDir(foreign).isEmpty());
    }
}

// What another program planted under an entry's name is replaced, never
// opened: a FIFO would block the extraction, a hard link would carry the
// show's bytes into its owner's file.
TEST_F(ExtractionTest, PlantedFifosAndHardLinksAreReplacedNotWrittenThrough) {
    QDir(root.path()).mkdir(QStringLiteral("SHOW"));
    const QString victim = root.filePath(QStringLiteral("victim.txt"));
    davtest::writeFile(victim, "keep");
    ASSERT_EQ(::mkfifo(QFile::encodeName(inShow(QStringLiteral("a.txt"))).constData(), 0600), 0);
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                     QFile::encodeName(inShow(QStringLiteral("b.txt"))).constData()),
              0);
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                     QFile::encodeName(inShow(QStringLiteral("archiv.txt"))).constData()),
              0);
    ASSERT_TRUE(extract({{"a.txt", "", "new a"}, {"b.txt", "", "new b"}}));
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_EQ(readFile(inShow(QStringLiteral("a.txt"))), "new a");
    EXPECT_EQ(readFile(inShow(QStringLiteral("b.txt"))), "new b");
    EXPECT_EQ(readFile(inShow(QStringLiteral("archiv.txt"))), "a.txt\r\nb.txt\r\n");
    EXPECT_EQ(showFiles(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("archiv.txt"), QStringLiteral("b.txt")}));
}

// A full disk (here: the file size limit) is never reported as success, and
// nothing half-written stays behind: no cut entry, no list file, no archiv.txt.
TEST_F(ExtractionTest, AWriteErrorFailsTheExtractionAndRemovesWhatItHalfWrote) {
    struct Case {
        const char* why;
        rlim_t limit;
        std::vector<RawEntry> entries;
        QStringList left; // files the extraction completed before the error
        QString message;
    };
    const std::string big(5000, 'b');
    const Case cases[] = {
        {"no space at all",
         0,
         {{"a.txt", "", "aaa"}},
         {},
         QStringLiteral(
             "Die Datei \"a.txt\" kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz mehr.")},
        {"space runs out in an entry",
         1000,
         {{"a.txt", "", "aaa"}, {"b.txt", "", big}, {"c.txt", "", "c"}},
         {QStringLiteral("a.txt")},
         QStringLiteral(
             "Die Datei \"b.txt\" kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz mehr.")},
        {"space runs out in archiv.txt",
         10,
         {{"abcdefghij.txt", "", ""}, {"klmnopqrst.txt", "", ""}},
         {QStringLiteral("abcdefghij.txt"), QStringLiteral("klmnopqrst.txt")},
         QStringLiteral("Die Datei \"archiv.txt\" kann nicht geschrieben werden: Auf dem Datenträger ist "
                        "kein Platz mehr.")},
    };
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QDir(show()).removeRecursively();
        dialogs.clear();
        davtest::writeFile(dav(), buildDav(c.entries));
        struct rlimit limited = saved;
        limited.rlim_cur = c.limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool ok = extraction.extractResourceFile(dav(), show());
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(extraction.extractFailed());
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(showFiles(), c.left);
    }
    std::signal(SIGXFSZ, previous);
}
TEST_F(ExtractionTest, RefusesAnExtractionFolderOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    QDir(root.path()).mkdir(QStringLiteral("SHOW"));
    ASSERT_EQ(::chown(QFile::encodeName(show()).constData(), 65534, 65534), 0);
    davtest::writeFile(dav(), buildDav({{"a.txt", "", "a"}}));
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(extraction.extractFailed());
    EXPECT_TRUE(showFiles().isEmpty());
}

TEST_F(ExtractionTest, ASymlinkInsideTheFolderIsReplacedNotFollowed) {
    const QString target = root.filePath(QStringLiteral("victim.txt"));
    davtest::writeFile(target, "keep");
    QDir(root.path()).mkdir(QStringLiteral("SHOW"));
    ASSERT_TRUE(QFile::link(target, inShow(QStringLiteral("a.txt"))));
    ASSERT_TRUE(extract({{"a.txt", "", "new"}, {"b.txt", "", "b"}}));
    EXPECT_EQ(readFile(target), "keep");
    // The entry that cannot be created is left out; the later ones go on.
    EXPECT_EQ(readFile(inShow(QStringLiteral("b.txt"))), "b");
}

TEST_F(ExtractionTest, StartFolderFileHoldsLengthAndPath) {
    QDir(root.path()).mkdir(QStringLiteral("SHOW"));
    ASSERT_TRUE(pack::writeStartFolderFile(show(), QStringLiteral("/home/lehrer/Übung")));
    EXPECT_EQ(readFile(inShow(QStringLiteral("averz.stm"))), QByteArray("\x12\0\0\0/home/lehrer/\xdc"
                                                                        "bung",
                                                                        22));
    // A folder Windows-1252 cannot spell is kept whole, as UTF-8.
    const QString pupil = QStringLiteral("/home/\u015Eeyma/\u00DCbung");
    ASSERT_TRUE(pack::writeStartFolderFile(show(), pupil));
    EXPECT_EQ(readFile(inShow(QStringLiteral("averz.stm"))), QByteArray("\x13\0\0\0", 4) + pupil.toUtf8());
}

TEST_F(ExtractionTest, PicturesOfEveryFormatThePlayerShowsArePages) {
    ASSERT_TRUE(extract({
        {"folie.PNG", "", "p"},
        {"foto.webp", "Urlaub", "w"},
        {"anim.gif", "", "g"},
        {"scan.bmp", "", "b"},
        {"bild.jpeg", "", "j"},
        {"bild.tiff", "", "t"}, // not shown by the player: extracted, never a page
    }));
    EXPECT_EQ(
        extraction.archiveLines(),
        (QStringList{QStringLiteral("folie.PNG"), QStringLiteral("foto.webp; Urlaub"),
                     QStringLiteral("anim.gif"), QStringLiteral("scan.bmp"), QStringLiteral("bild.jpeg")}));
    EXPECT_EQ(readFile(inShow(QStringLiteral("bild.tiff"))), "t");
}
