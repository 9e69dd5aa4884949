#include "system/systemtools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
QString g_tempFolder;
QString g_volumeProgram;
} // namespace

int replaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase,
               QChar marker) {
    if (text.isEmpty() || search.isEmpty() || replacement.isEmpty()) return 0;
    QString copy = ignoreCase ? text.toUpper() : text;
    const QString needle = ignoreCase ? search.toUpper() : search;
    int count = 0;
    qsizetype at = copy.indexOf(needle);
    while (at >= 0) {
        copy.replace(at, needle.size(), marker);
        text.replace(at, search.size(), marker);
        ++count;
        at = copy.indexOf(needle, at + 1);
    }
    text.replace(marker, replacement);
    return count;
}

bool ensurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
        if (::mkdir(native.constData(), 0700) != 0) return false;
        if (::lstat(native.constData(), &st) != 0) return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
    return true;
}

QString getTempFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    QString folder = QDir::cleanPath(base + QStringLiteral("/lumashow"));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    g_tempFolder = ensurePrivateFolder(folder) ? folder : QString();
    return g_tempFolder;
}

QString getLongTempFolder() {
    QString t = getTempFolder();
    replaceAll(t, QStringLiteral("DOKUME~1"), QStringLiteral("Dokumente und Einstellungen"), true);
    replaceAll(t, QStringLiteral("LOKALE~1"), QStringLiteral("Lokale Einstellungen"), true);
    return t;
}

QString tempFolder() { return g_tempFolder; }

void emptyFolder(const QString& folder) {
    QString f = folder;
    if (f.endsWith(QLatin1Char('\\')) || (f.size() > 1 && f.endsWith(QLatin1Char('/')))) f.chop(1);
    QDir dir(f);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink()) continue;
        if (e.fileName() == QStringLiteral("worte.txt")) continue;
        QFile::remove(e.filePath());
    }
}

bool hasAttribute(const QString& fileName, int attributeBits) {
    // Only the directory bit (0x10) has a meaning outside Windows.
    const QFileInfo info(fileName);
    if (!info.exists()) return false;
    const int bits = info.isDir() ? 0x10 : 0x20;
    return (bits & attributeBits) == attributeBits;
}

QString osVersionText() { return QStringLiteral(" SystemId. = 0,  VersionsNr. = 0.0 "); }
bool isVersion5() { return osVersionText().contains(QLatin1Char('5')); }

QString chooseVolumeProgram() {
    for (const char* name : {"pavucontrol", "pavucontrol-qt", "gnome-volume-control", "kmix", "alsamixer"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return g_volumeProgram = found;
    }
    g_volumeProgram = isVersion5() ? QStringLiteral("sndvol32.exe") : QStringLiteral("sndvol.exe");
    return g_volumeProgram;
}

QString volumeProgram() { return g_volumeProgram; }

int shellStart(const QString&, const QString&, const QString&, int) { return 0; }
QString findAssociatedProgram(const QString&) { return {}; }
bool terminateByExeName(const QString&) { return false; }
bool windowExists(const QString&) { return false; }
bool terminateByWindowClass(const QString&, int) { return false; }
void addFontFile(const QString&) {}

} // namespace platform
