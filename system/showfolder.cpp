#include "system/showfolder.h"

#include "system/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kMaxCandidates = 100;

// A lock file held with flock(): the system lets go of it when the program
// ends in any way, a crash included, so a lock that can be taken is one no
// running program holds. -1 when it is held or cannot be opened.
int takeLock(const QString& lockPath) {
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the lock file (when it is still the one held) and lets go of it.
void dropLock(int fd, const QString& lockPath) {
    const QByteArray native = QFile::encodeName(lockPath);
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && ::lstat(native.constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        ::unlink(native.constData());
    ::close(fd);
}

struct Claim {
    QString folder;
    QString lockPath;
    int fd = -1;
    Claim() = default;
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim() {
        if (fd >= 0) dropLock(fd, lockPath);
    }
};

// One claim per base for the program's life; let go of when the program ends.
std::map<QString, std::unique_ptr<Claim>>& claims() {
    static std::map<QString, std::unique_ptr<Claim>> table;
    return table;
}

void removeFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        QFile::remove(path); // the link itself, never what it points to
        return;
    }
    if (!info.isDir()) return;
    emptyFolder(path);
    QDir().rmdir(path);
}

QString lockPathOf(const QString& folder) {
    return folder + QStringLiteral(".lock");
}

// What ended programs left: folders whose lock can be taken, or that have
// none, and lock files without a folder.
void removeLeftovers(const QString& base) {
    const QDir dir(base);
    QStringList names = dir.entryList({QStringLiteral("SHOW-*")},
                                      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (QString& name : names)
        if (name.endsWith(QLatin1String(".lock"))) name.chop(5);
    names.removeDuplicates();
    for (const QString& name : names) {
        const QString folder = dir.filePath(name);
        const int fd = takeLock(lockPathOf(folder));
        if (fd < 0) continue; // a running program's
        removeFolder(folder);
        dropLock(fd, lockPathOf(folder));
    }
    removeFolder(dir.filePath(QStringLiteral("SHOW")));
}

} // namespace

QString ownShowFolder(const QString& base) {
    if (base.isEmpty()) return {};
    const QString key = QDir::cleanPath(base);
    if (const auto it = claims().find(key); it != claims().end()) return it->second->folder;
    if (!ensurePrivateFolder(key)) return {};
    removeLeftovers(key);
    const QString stem = key + QStringLiteral("/SHOW-") + QString::number(QCoreApplication::applicationPid());
    for (int n = 0; n < kMaxCandidates; ++n) {
        const QString folder = n == 0 ? stem : stem + QLatin1Char('-') + QString::number(n);
        const int fd = takeLock(lockPathOf(folder));
        if (fd < 0) continue;
        removeFolder(folder); // left by an ended program of the same number
        auto claim = std::make_unique<Claim>();
        claim->folder = folder;
        claim->lockPath = lockPathOf(folder);
        claim->fd = fd;
        claims().emplace(key, std::move(claim));
        return folder;
    }
    return {};
}

QString extractionFolderPath(const QString& tempFolder, const QString& currentFolder) {
    if (tempFolder.isEmpty()) return currentFolder + QStringLiteral("/SHOW");
    return ownShowFolder(tempFolder);
}

} // namespace platform
