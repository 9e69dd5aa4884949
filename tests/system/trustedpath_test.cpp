#include "system/folders.h"
#include "system/trustedpath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// A folder that others may write into without the sticky bit lets them swap
// what lies below it; with the sticky bit (as /tmp) it is fine.
TEST(TrustedPath, FoldersOthersCanSwapAreRefused) {
    QTemporaryDir root;
    const QString open = root.filePath(QStringLiteral("open"));
    const QString sticky = root.filePath(QStringLiteral("sticky"));
    QDir().mkpath(open);
    QDir().mkpath(sticky);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    EXPECT_FALSE(platform::isTrustedPath(open + QStringLiteral("/cache/lumashow")));
    EXPECT_TRUE(platform::isTrustedPath(sticky + QStringLiteral("/cache/lumashow")));
    // A link of ours into the open folder does not hide it.
    ASSERT_TRUE(QFile::link(open, root.filePath(QStringLiteral("link"))));
    EXPECT_FALSE(platform::isTrustedPath(root.filePath(QStringLiteral("link/lumashow"))));
    EXPECT_TRUE(platform::isTrustedPath(root.filePath(QStringLiteral("missing/lumashow"))));
}

TEST(TrustedPath, TheCacheFolderIsNeverMadeInsideAnotherUsersFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    QTemporaryDir root;
    const QString foreign = root.filePath(QStringLiteral("foreign"));
    QDir().mkpath(foreign);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    const QString cache = root.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QFile::link(foreign, cache));
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    EXPECT_EQ(platform::getTempFolder(), QString());
    qputenv("XDG_CACHE_HOME", saved);
    EXPECT_TRUE(QDir(foreign).isEmpty());
}
