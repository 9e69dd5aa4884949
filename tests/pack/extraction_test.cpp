#include "davbuilder.h"
#include "pack/extraction.h"
#include "system/scripteddialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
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

// Each broken entry sits between two good ones; it must be skipped without
// touching anything outside the extraction folder, and the good ones survive.
TEST_F(ExtractionTest, HostileEntriesAreSkipped) {
    constexpr std::int64_t maxSize = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* why;
        RawEntry entry;
    };
    const Case cases[] = {
        {"parent folder", {"../evil.txt", "", "x"}},
        {"dot dot alone", {"..", "", "x"}},
        {"slash", {"sub/evil.txt", "", "x"}},
        {"absolute", {"/tmp/evil.txt", "", "x"}},
        {"backslash", {"..\\evil.txt", "", "x"}},
        {"drive", {"c:evil.txt", "", "x"}},
        {"NUL inside", {std::string("ev\0il.txt", 9), "", "x"}},
        {"control character", {"ev\nil.txt", "", "x"}},
        {"name length over 32", {"evil.txt", "", "x", {}, {}, 40}},
        {"program file", {"averz.stm", "", "x"}},
        {"negative size", {"evil.txt", "", "x", -1}},
        {"size past the end", {"evil.txt", "", "x", 1 << 20}},
        {"huge size", {"evil.txt", "", "x", maxSize}},
        {"offset past the end", {"evil.txt", "", "x", 1, 1LL << 40}},
        {"offset wraps", {"evil.txt", "", "x", 1, -1}},
        {"offset in the directory", {"evil.txt", "", "x", 1, 100}},
        {"overlaps the entry before", {"evil.txt", "", "x", 1, pack::directoryAreaSize}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QDir(show()).removeRecursively();
        davtest::writeFile(dav(), buildDav({{"good1.txt", "", "g1"}, c.entry, {"good2.txt", "", "g2"}}));
        const QStringList outsideBefore = filesOutsideShow();
        ASSERT_TRUE(extraction.extractResourceFile(dav(), show()));
        EXPECT_EQ(filesOutsideShow(), outsideBefore);
        EXPECT_EQ(showFiles(), (QStringList{QStringLiteral("archiv.txt"), QStringLiteral("good1.txt"),
                                            QStringLiteral("good2.txt")}));
        EXPECT_EQ(readFile(inShow(QStringLiteral("good2.txt"))), "g2");
        EXPECT_EQ(extraction.archiveLines(),
                  (QStringList{QStringLiteral("good1.txt"), QStringLiteral("good2.txt")}));
    }
}

TEST_F(ExtractionTest, FileShorterThanItsDirectoryIsNoShow) {
    QByteArray bytes = buildDav({{"a.txt", "", "a"}});
    bytes.truncate(1000);
    davtest::writeFile(dav(), bytes);
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(extraction.extractFailed());
    EXPECT_TRUE(showFiles().isEmpty());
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
    EXPECT_FALSE(extraction.extractResourceFile(dav(), show()));
    EXPECT_TRUE(extraction.extractFailed());
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("elsewhere"))).isEmpty());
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
