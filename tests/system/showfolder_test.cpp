#include "system/showfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const char* const kChildBase = "LUMASHOW_TEST_SHOWFOLDER_BASE";

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "showfolder_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Another running copy of the program: this test program again, in the
// role of the other program (below).
class OtherProgram {
public:
    explicit OtherProgram(const QString& base) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildBase), base);
        m_process.setProcessEnvironment(env);
        m_process.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                        {QStringLiteral("--gtest_list_tests")});
        for (int wait = 0; wait < 100 && m_folder.isEmpty(); ++wait) { // at most about 20 s
            if (!m_process.waitForReadyRead(200) && m_process.state() == QProcess::NotRunning) break;
            m_output += m_process.readAll();
            const qsizetype at = m_output.indexOf("FOLDER ");
            const qsizetype end = m_output.indexOf('\n', at);
            if (at >= 0 && end > at) {
                m_folder = QString::fromUtf8(m_output.mid(at + 7, end - at - 7));
            }
        }
    }
    ~OtherProgram() { end(); }
    QString folder() const { return m_folder; }
    // Ends the program the hard way: its lock file stays, naming a process that is gone.
    void end() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
    QString m_folder;
};

} // namespace

// The other program's part: when started by OtherProgram, this test program
// claims its folder, puts a page in it, says where, and waits for its stdin
// to close; it never gets to the tests.
[[maybe_unused]] const bool g_otherProgram = [] {
    const QString base = qEnvironmentVariable(kChildBase);
    if (base.isEmpty()) return false;
    application();
    const QString folder = platform::ownShowFolder(base);
    if (!folder.isEmpty() && QDir().mkpath(folder)) writeFile(folder + QStringLiteral("/seite.jpg"), "page");
    std::printf("FOLDER %s\n", folder.toUtf8().constData());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    std::_Exit(0); // as a program that crashed: nothing is cleaned up
}();

TEST(ShowFolder, CopiesRunSideBySideAndWhatEndedOnesLeftIsRemoved) {
    application();
    QTemporaryDir dir, elsewhere;
    const QString base = dir.filePath(QStringLiteral("lumashow"));
    ASSERT_TRUE(QDir().mkpath(base));
    // An older version's "SHOW", here a link to another folder: removed, never followed.
    ASSERT_TRUE(writeFile(elsewhere.filePath(QStringLiteral("keep.txt")), "x"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), base + QStringLiteral("/SHOW")));

    OtherProgram first(base);
    ASSERT_TRUE(first.folder().startsWith(base + QStringLiteral("/SHOW-"))) << first.folder().toStdString();

    const QString mine = platform::ownShowFolder(base);
    ASSERT_TRUE(mine.startsWith(base + QStringLiteral("/SHOW-")));
    EXPECT_NE(mine, first.folder());
    EXPECT_EQ(platform::ownShowFolder(base), mine);
    EXPECT_EQ(platform::ownShowFolder(base + QLatin1Char('/')), mine);
    EXPECT_TRUE(QFileInfo::exists(first.folder() + QStringLiteral("/seite.jpg"))) << "a running copy's page";
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("/SHOW")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep.txt"))));
    ASSERT_TRUE(QDir().mkpath(mine));
    ASSERT_TRUE(writeFile(mine + QStringLiteral("/seite.jpg"), "mine"));

    first.end();
    EXPECT_TRUE(QFileInfo::exists(first.folder())) << "left by a crash";
    OtherProgram second(base); // starting removes what the ended copy left
    ASSERT_FALSE(second.folder().isEmpty());
    EXPECT_NE(second.folder(), mine);
    EXPECT_FALSE(QFileInfo::exists(first.folder()));
    EXPECT_FALSE(QFileInfo::exists(first.folder() + QStringLiteral(".lock")));
    EXPECT_TRUE(QFileInfo::exists(mine + QStringLiteral("/seite.jpg"))) << "this running program's page";
    second.end();

    // Without a temporary folder the show goes below the current folder, as before.
    EXPECT_EQ(platform::extractionFolderPath(QString(), QStringLiteral("/start")),
              QStringLiteral("/start/SHOW"));
}
