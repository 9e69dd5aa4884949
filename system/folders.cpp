/*
 * Creates and checks the private cache folder, empties folders of their files and answers
 * attribute questions. getTempFolder does the checking and keeps its result in g_tempFolder;
 * tempFolder merely returns that value, so it is empty until getTempFolder has succeeded.
 */
#include "system/folders.h"

#include "system/textreplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
QString g_tempFolder;
} // namespace

bool ensurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat describes the entry itself, so a symlink shows up as a link and is refused below
    // instead of being followed.
    if (::lstat(native.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
        if (::mkdir(native.constData(), 0700) != 0) return false;
        if (::lstat(native.constData(), &st) != 0) return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != ::getuid()) return false;
    // An existing folder with mode 0755 leaves 0055 under this mask and is tightened to 0700.
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
    return true;
}

QString getTempFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME").trimmed();
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = QDir::cleanPath(base + QStringLiteral("/lumashow"));
    g_tempFolder = ensurePrivateFolder(folder) ? folder : QString();
    return g_tempFolder;
}

QString getLongTempFolder() {
    QString t = getTempFolder();
    replaceAll(t, QStringLiteral("DOKUME~1"), QStringLiteral("Dokumente und Einstellungen"), true);
    replaceAll(t, QStringLiteral("LOKALE~1"), QStringLiteral("Lokale Einstellungen"), true);
    return t;
}

QString tempFolder() {
    return g_tempFolder;
}

void emptyFolder(const QString& folder) {
    QString f = folder;
    // With a trailing slash the path would name the target of a link, so the separator goes before
    // the symlink test.
    if (f.size() > 1 && (f.endsWith(QLatin1Char('\\')) || f.endsWith(QLatin1Char('/')))) f.chop(1);
    if (f.isEmpty() || QFileInfo(f).isSymLink()) return;
    const QDir dir(f);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) continue; // real folders and links to folders stay, as sub-folders do
        if (e.fileName() == QStringLiteral("worte.txt")) continue;
        QFile::remove(e.filePath()); // a link is removed itself, never its target
    }
}

bool hasAttribute(const QString& fileName, int attributeBits) {
    // Only the folder (0x10) and plain-file (0x20) bits have a meaning here.
    const QFileInfo info(fileName);
    if (!info.exists()) return false;
    const int bits = info.isDir() ? 0x10 : 0x20;
    // Each requested bit must be present: 0 is true for whatever exists, and 0x30 is false because
    // an entry gets one bit.
    return (bits & attributeBits) == attributeBits;
}

} // namespace platform
