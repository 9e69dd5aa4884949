/*
 * Checks the platform helpers for text replacement, folder clearing, the private cache folder,
 * document opening, process ending and whole-file writing against real files and real processes.
 * Files live in a temporary folder that goes away with the test, so the cases don't build on each
 * other's files. Two things reach beyond that folder: the cache tests change XDG_CACHE_HOME for
 * the whole test process, and the process test registers a pid with the platform code. The small
 * helpers at the top write test files, read permission bits and probe pids.
 */
#include "system/documents.h"
#include "system/folders.h"
#include "system/processes.h"
#include "system/textfile.h"
#include "system/textreplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// Empties an existing file first and writes through a symlink to its target, so a test that wants
// a plain file in a link's place must remove the link beforehand.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// lstat looks at a symlink itself, not at what it points to. The mask keeps the permission bits
// plus setuid, setgid and sticky, and drops the file type. If the path is missing, the zeroed
// struct yields 0, which matches none of the modes expected below.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Signal 0 delivers nothing and only asks whether the pid can be signalled. An ended process that
// its parent has not yet collected still counts as alive.
bool alive(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace

TEST(ReplaceAll, Cases) {
    struct Case {
        const char* why;
        QString text, search, replacement;
        bool ignoreCase;
        QString expected;
        int count;
    };
    // Two rows pin down positions. With "aaa" and "aa" the search resumes behind the first hit,
    // leaving one "a", hence "ba" and 1. "straße a" has its second "a" at index 7, but in upper
    // case "STRASSE A" it sits at 8, so hits found in an upper-cased copy can't be used as
    // positions in the original. An empty replacement deletes nothing: the text stays and the
    // count is 0.
    const Case cases[] = {
        {"decimal commas", QStringLiteral("1,5,7"), QStringLiteral(","), QStringLiteral("."), false,
         QStringLiteral("1.5.7"), 2},
        {"replacement holds the search text", QStringLiteral("aXa"), QStringLiteral("a"),
         QStringLiteral("ba"), true, QStringLiteral("baXba"), 2},
        {"case ignored", QStringLiteral("Dokume~1\\x"), QStringLiteral("DOKUME~1"), QStringLiteral("D"), true,
         QStringLiteral("D\\x"), 1},
        {"case kept", QStringLiteral("aAa"), QStringLiteral("A"), QStringLiteral("-"), false,
         QStringLiteral("a-a"), 1},
        {"no overlaps", QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), false,
         QStringLiteral("ba"), 1},
        {"upper case that grows (ß) before the hit", QStringLiteral("straße a"), QStringLiteral("A"),
         QStringLiteral("b"), true, QStringLiteral("strbße b"), 2},
        {"a marker already in the text stays", QStringLiteral("a\x03,b"), QStringLiteral(","),
         QStringLiteral("."), false, QStringLiteral("a\x03.b"), 1},
        {"no hit", QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y"), false,
         QStringLiteral("abc"), 0},
        {"empty search", QStringLiteral("abc"), QString(), QStringLiteral("y"), false, QStringLiteral("abc"),
         0},
        {"empty replacement", QStringLiteral("abc"), QStringLiteral("b"), QString(), false,
         QStringLiteral("abc"), 0},
        {"empty text", QString(), QStringLiteral("b"), QStringLiteral("c"), false, QString(), 0},
    };
    for (const Case& c : cases) {
        // replaceAll edits its argument in place and returns the number of hits, so it needs a
        // copy of the constant row.
        QString text = c.text;
        EXPECT_EQ(platform::replaceAll(text, c.search, c.replacement, c.ignoreCase), c.count) << c.why;
        EXPECT_EQ(text, c.expected) << c.why;
    }
}

TEST(EmptyFolder, DeletesFilesButKeepsFoldersAndWorteTxt) {
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("SHOW"));
    QDir().mkpath(f + QStringLiteral("/sub"));
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    writeFile(outside, "keep");
    // Only the exact lower-case "worte.txt" survives at the top level; "Worte.txt" and the hidden
    // file go. "sub/inner.txt" shows that subfolders are not descended into.
    for (const char* name : {"a.jpg", "worte.txt", "Worte.txt", ".hidden", "sub/inner.txt"})
        writeFile(f + QLatin1Char('/') + QString::fromLatin1(name), "x");
    QFile::link(outside, f + QStringLiteral("/link.txt"));
    // A link to a folder counts as a folder and stays. This one leads back to the parent, so
    // following it would reach outside.txt.
    QFile::link(dir.path(), f + QStringLiteral("/linkedfolder"));

    platform::emptyFolder(f + QStringLiteral("/"));
    // Hidden and System are included so that a leftover dot file or dangling link would show up in
    // the list.
    EXPECT_EQ(
        QDir(f).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{QStringLiteral("linkedfolder"), QStringLiteral("sub"), QStringLiteral("worte.txt")}));
    EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("/sub/inner.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside)); // a link goes, never what it points to
}

TEST(EmptyFolder, LeavesAFolderThatIsASymlinkAlone) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real"));
    QDir().mkpath(real);
    writeFile(real + QStringLiteral("/a.txt"), "x");
    ASSERT_TRUE(QFile::link(real, dir.filePath(QStringLiteral("SHOW"))));
    platform::emptyFolder(dir.filePath(QStringLiteral("SHOW")));
    EXPECT_TRUE(QFileInfo::exists(real + QStringLiteral("/a.txt")));
}

// Points the cache location into a fresh temporary folder for each test and puts the old value
// back afterwards, even when an ASSERT ended the test early.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = qgetenv("XDG_CACHE_HOME");
        // The trailing slash is deliberate: expected() has a single separator before "lumashow",
        // so a doubled one would fail the comparison.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache/"))));
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", saved); }
    QString expected() const { return dir.filePath(QStringLiteral("cache/lumashow")); }
    QTemporaryDir dir;
    QByteArray saved;
};

TEST_F(TempFolderTest, CreatesAPrivateFolderWithoutTrailingSeparator) {
    EXPECT_EQ(platform::getTempFolder(), expected());
    EXPECT_EQ(platform::tempFolder(), expected());
    EXPECT_EQ(modeOf(expected()), 0700u);
    ::chmod(QFile::encodeName(expected()).constData(), 0755);
    // The folder already exists here with mode 0755; a repeated call must tighten it to 0700
    // again, not just accept it.
    EXPECT_EQ(platform::getTempFolder(), expected());
    EXPECT_EQ(modeOf(expected()), 0700u);
}

// An empty string is the refusal. chmod follows links, so the mode check on the target shows that
// the link was turned down before any permissions were set.
TEST_F(TempFolderTest, RefusesASymlinkOrAFile) {
    QDir().mkpath(dir.filePath(QStringLiteral("cache")));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    ::chmod(QFile::encodeName(elsewhere).constData(), 0755);
    ASSERT_TRUE(QFile::link(elsewhere, expected()));
    EXPECT_EQ(platform::getTempFolder(), QString());
    EXPECT_EQ(modeOf(elsewhere), 0755u); // the folder behind the link is not made ours
    QFile::remove(expected());
    writeFile(expected(), "not a folder");
    EXPECT_EQ(platform::getTempFolder(), QString());
}

TEST(ShellStart, OpensOnlyDocumentsAndMedia) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        // A plain literal ends at its first zero byte, so "lied.mp3" gets just four bytes; the
        // picture row passes its length, 11, to keep the zeros.
        QByteArray contents;
        bool openable;
    };
    // A real executable supplies the bytes for both "programm" rows, so they differ in name only
    // and the .pdf ending must not win over the contents.
    QFile elf(QStandardPaths::findExecutable(QStringLiteral("true")));
    ASSERT_TRUE(elf.open(QIODevice::ReadOnly));
    const QByteArray program = elf.readAll();
    const Case cases[] = {
        {"brief.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", true},
        {"bild.jpg", QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11), true},
        {"notiz.txt", "Hallo\n", true},
        {"lied.mp3", "ID3\x03\0\0\0\0\0\0", true},
        {"start.sh", "#!/bin/sh\necho hi\n", false},
        {"programm", program, false},
        {"programm.pdf", program, false},               // an executable behind a document name
        {"notiz2.txt", "#!/bin/sh\nrm -rf ~\n", false}, // a script behind a text name
        {"app.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n", false},
        {"spiel.exe", "MZ\x90\0", false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.contents);
        EXPECT_EQ(platform::isOpenableDocument(path), c.openable) << c.name;
        // shellStart is called for refused files only, since an accepted one would open in a real
        // application on the machine running the tests.
        if (!c.openable) {
            EXPECT_EQ(platform::shellStart(QString::fromLatin1(c.name), {}, dir.path(), 1),
                      platform::StartResult::Refused)
                << c.name;
        }
    }
    // A missing file is reported as such, apart from Refused, although its name looks like a
    // document.
    EXPECT_EQ(platform::shellStart(QStringLiteral("fehlt.pdf"), {}, dir.path(), 1),
              platform::StartResult::FileNotFound);
}

// Two identical processes run, but only one is registered, so matching by name alone would end
// both. The 30 second sleep also lets them finish by themselves if the test stops early.
TEST(TerminateByExeName, EndsOnlyTheProcessesThisProgramStarted) {
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    qint64 ours = 0, foreign = 0;
    ASSERT_TRUE(QProcess::startDetached(sleep, {QStringLiteral("30")}, {}, &ours));
    ASSERT_TRUE(QProcess::startDetached(sleep, {QStringLiteral("30")}, {}, &foreign));
    platform::registerStartedProcess(ours, sleep);

    EXPECT_FALSE(platform::terminateByExeName(QStringLiteral("cat")));
    // Registered with its full path, the process is found by bare file name and regardless of
    // case.
    EXPECT_TRUE(platform::terminateByExeName(QStringLiteral("SLEEP")));
    // Ending is not immediate, so this waits up to 100 × 20 ms, about 2 s, for the pid to vanish.
    for (int i = 0; i < 100 && alive(ours); ++i)
        QThread::msleep(20);
    EXPECT_FALSE(alive(ours));
    EXPECT_TRUE(alive(foreign));
    EXPECT_FALSE(platform::terminateByExeName(sleep)); // already ended: nothing left to end
    ::kill(static_cast<pid_t>(foreign), SIGTERM);
}

TEST(VersionText, IsNoWindowsVersion) {
    EXPECT_EQ(platform::osVersionText(), QStringLiteral(" SystemId. = 0,  VersionsNr. = 0.0 "));
    EXPECT_FALSE(platform::isVersion5());
}

// The data folder is shared by every running copy: a file is replaced whole.
TEST(WriteWholeFile, ReplacesTheFileWholeNeverInPlaceNorThroughALink) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    ASSERT_TRUE(writeFile(path, "alte Liste\r\n"));
    // Opened before the write, this handle stays on the old file. Reading the old text in full
    // afterwards shows that a new file took over the name; truncating in place would have emptied
    // it under the reader.
    QFile reader(path); // another copy of the program in the middle of reading it
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(platform::writeCp1252Lines(path, {QStringLiteral("1;2"), QStringLiteral("Ä")}));
    EXPECT_EQ(reader.readAll(), QByteArray("alte Liste\r\n"));
    QFile now(path);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, the last included, and "Ä" is the single byte C4 in code page 1252.
    EXPECT_EQ(now.readAll(), QByteArray("1;2\r\n\xc4\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("liste.txt")})
        << "no leftovers";

    const QString target = dir.filePath(QStringLiteral("fremd.txt"));
    ASSERT_TRUE(writeFile(target, "fremd"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    // Writing to a link's path replaces the link itself with a plain file and leaves its target
    // untouched.
    ASSERT_TRUE(platform::writeWholeFile(link, "neu"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    QFile targetFile(target);
    ASSERT_TRUE(targetFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(targetFile.readAll(), QByteArray("fremd"));

    // A missing parent folder is not created; the write reports failure.
    EXPECT_FALSE(platform::writeWholeFile(dir.filePath(QStringLiteral("fehlt/x.txt")), "x"));
}
